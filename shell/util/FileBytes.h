// Reading a whole file into memory in one go: the one way the game reads any file (archives,
// the screen file, Config.cfg, the edition's settings, sounds, the exit screen's files, link
// files, test scripts). Whatever stands where a file is expected is checked first: a
// folder, a named pipe or a device is no file, and nothing the game reads is that large.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tortivane {

enum class TFileRead {
    Read,       // `bytes` holds the whole file
    Missing,    // nothing by that name (or a folder on the way is missing)
    NotAFile,   // a folder, named pipe, socket or device
    TooLarge,   // larger than the limit
    ReadError,  // no permission, or the reading failed
};

// Far above every file of the game (the largest archive is a few megabytes).
constexpr size_t MaxGameFileBytes = size_t(256) << 20;

// Reads a regular file of at most `limit` bytes. Opening never blocks, so a named pipe
// without a writer is reported at once rather than waited on. On anything but Read,
// `bytes` is empty.
TFileRead ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, size_t limit = MaxGameFileBytes);

// The same as text (any bytes; game texts are Windows-1251).
TFileRead ReadWholeText(const std::string& path, std::string& text, size_t limit = MaxGameFileBytes);

// Why a read failed, in words for a message ("is a folder or a pipe").
const char* DescribeFileRead(TFileRead result);

}  // namespace tortivane
