/*
 * Turns a key name from a script into a virtual-key code by trying one form after another. The
 * name table comes first, then single characters, then F keys, and last plain decimal numbers. The
 * order matters, because a lone digit must be taken as a key before the decimal branch could read
 * it as a code.
 */
#include "shell/input/VirtualKeys.h"

#include <charconv>
#include <string_view>

namespace tortivane {
namespace {

struct TKeyName {
    std::string_view name;
    int code;
};

constexpr TKeyName KeyNames[] = {
    {"Escape", VK_ESCAPE}, {"Enter", VK_RETURN},  {"Space", VK_SPACE},  {"Tab", VK_TAB},
    {"Backspace", VK_BACK}, {"Delete", VK_DELETE}, {"Insert", VK_INSERT}, {"Left", VK_LEFT},
    {"Right", VK_RIGHT},   {"Up", VK_UP},         {"Down", VK_DOWN},    {"Home", VK_HOME},
    {"End", VK_END},       {"PageUp", VK_PRIOR},  {"PageDown", VK_NEXT}, {"Shift", VK_SHIFT},
    {"Control", VK_CONTROL}, {"Backquote", VK_OEM_3},
};

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// A lone digit is the digit key ("7" = 55); a code below 10 is written with a leading
// zero ("09" = Tab).
int VirtualKeyFromName(const std::string& name) {
    if (name.empty()) return -1;
    for (const TKeyName& key : KeyNames) {
        if (EqualIgnoringAsciiCase(name, key.name)) return key.code;
    }
    if (name.size() == 1) {
        const char c = name[0];
        // Letter keys have the codes of the upper-case letters, so "a" and "A" both give 65.
        if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
        if ((c >= 'A' && c <= 'Z') || IsDigit(c)) return c;
        return -1;
    }
    // F1 to F12.
    if ((name[0] == 'F' || name[0] == 'f') && name.size() <= 3) {
        int number = 0;
        const auto [end, error] = std::from_chars(name.data() + 1, name.data() + name.size(), number);
        // The whole rest of the name must be a number from 1 to 12: "F5" gives 112 + 5 - 1 = 116,
        // while "F13" and "F1x" give -1. The name has at least two characters here, so name[1]
        // exists.
        if (error == std::errc() && end == name.data() + name.size() && IsDigit(name[1]) && number >= 1 &&
            number <= 12) {
            return VK_F1 + number - 1;
        }
        return -1;
    }
    // This also turns away a minus sign, which from_chars would accept.
    if (!IsDigit(name[0])) return -1;
    int code = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), code);
    if (error != std::errc() || end != name.data() + name.size() || code > 255) return -1;
    return code;
}

}  // namespace tortivane
