// The one place where UTF-8 and the game's single-byte Windows-1251 texts meet.
#pragma once

#include <string>

namespace tortivane {

// Characters with no Windows-1251 code become '?'.
std::string Utf8ToCp1251(const std::string& utf8);
std::string Cp1251ToUtf8(const std::string& text);

}  // namespace tortivane
