// Reading a whole file into memory in one go (archives are parsed from memory).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tortivane {

// False when the file cannot be opened or read; `bytes` is then unspecified.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes);

}  // namespace tortivane
