/*
 * Checks that key names, single characters and decimal numbers become virtual key codes, with -1
 * for the rest.
 */
#include "shell/input/VirtualKeys.h"

#include <string>

#include <gtest/gtest.h>

namespace tortivane {
namespace {

TEST(VirtualKeys, FromName) {
    struct TCase {
        std::string name;
        int code;
    };
    // A single digit means the key of that character, so "7" gives 55, while "13" is taken as the
    // code itself.
    const TCase cases[] = {
        {"Escape", 27}, {"Enter", 13}, {"Space", 32}, {"Tab", 9}, {"Backspace", 8}, {"Delete", 46},
        {"Left", 37}, {"Right", 39}, {"Up", 38}, {"Down", 40}, {"Home", 36}, {"End", 35},
        {"F1", 112}, {"F12", 123}, {"Backquote", 192}, {"escape", 27},
        {"a", 65}, {"P", 80}, {"z", 90}, {"7", 55}, {"0", 48},
        {"13", 13}, {"09", 9}, {"255", 255}, {"192", 192},
        {"256", -1}, {"-1", -1}, {"", -1}, {"F13", -1}, {"F0", -1}, {"Esc", -1}, {"12a", -1}, {"%", -1},
    };
    for (const TCase& c : cases) EXPECT_EQ(VirtualKeyFromName(c.name), c.code) << '"' << c.name << '"';
}

}  // namespace
}  // namespace tortivane
