// Copies of the player's files that the game keeps before it writes over them: the bytes
// of a damaged file as a backup beside it, and a file the game cannot read at all moved
// aside whole.
#pragma once

#include <string>
#include <string_view>

namespace tortivane {

// Keeps the bytes of a damaged file beside it before a save replaces it: as path + ".bak",
// or, when an older backup that differs holds that name, as the first free of ".bak2" to
// ".bak9"; an older backup is never overwritten while a name is free. When all nine are
// taken, the oldest of them goes, so that saving never stops. True when the bytes are kept
// (or a backup already holds them); `keptAs` names that file. False, with `error`, when
// none can be.
bool KeepBackup(const std::string& path, std::string_view bytes, std::string& keptAs, int* error = nullptr);

// Moves whatever stands at `path` (a file too large or not readable, a folder) to path +
// ".unreadable", or ".unreadable2" and on when that is taken. True with `movedAs` when it
// moved; false, with `error`, when it could not.
bool MoveAside(const std::string& path, std::string& movedAs, int* error = nullptr);

}  // namespace tortivane
