// Replacing a file so that a crash, a full disk or a failed write never leaves it half
// written: the new contents go to a file beside it, which then takes the old one's place.
#pragma once

#include <string>
#include <string_view>

namespace tortivane {

// False when anything fails; the file at `path` is then exactly as it was, and `error`
// (when given) holds the system's error number of the step that failed.
bool WriteFileAtomically(const std::string& path, std::string_view contents, int* error = nullptr);

// The name of the file the new contents are written to before the swap: one of this
// process's own, so that two processes saving at once never write into one file.
std::string PendingFileName(const std::string& path);

// Removes what crashed saves left beside `path` (pending files of any process). Only for
// the one process that holds the folder (TSaveFolderLock).
void RemoveLeftoverPendingFiles(const std::string& path);

}  // namespace tortivane
