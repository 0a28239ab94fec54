// UTF-8 decoding for the builder's texts (the game's own conversion lives in shell/Cp1251).
#pragma once

#include <string>
#include <vector>

namespace tortivane::content {

// Code points of a UTF-8 text; a malformed sequence yields U+FFFD.
std::vector<char32_t> DecodeUtf8(const std::string& text);

}  // namespace tortivane::content
