/*
 * Cuts text in one pass into views of the caller's buffer, which must outlive them.
 */
#include "shell/util/TextLines.h"

namespace tortivane {

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.push_back(text.substr(start, i - start));
        // Without this skip, CR LF would add an empty line.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // Nothing remains after a final ending, so "a\n" gives one line, not two.
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

}  // namespace tortivane
