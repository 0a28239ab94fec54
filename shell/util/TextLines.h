// Splitting the game's small text files into lines.
#pragma once

#include <string_view>
#include <vector>

namespace tortivane {

// Lines end in CR LF, LF or a lone CR; a last line without an ending counts.
std::vector<std::string_view> SplitLines(std::string_view text);

}  // namespace tortivane
