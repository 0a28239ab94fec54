// SDL keys to Windows virtual-key codes.
#include <SDL.h>

#include <gtest/gtest.h>

#include "shell/platform/Keyboard.h"

namespace tortivane {
namespace {

// Checks the translation of SDL keys into Windows virtual-key codes with two tables. The first
// goes by the key code alone, where left and right modifiers share a code, letters give their
// capital (SDLK_a becomes 65) and a key without a counterpart gives 0. The second adds the
// position on the keyboard, which decides only when the key code itself yields nothing.
TEST(KeyboardTest, SdlKeysMapToWindowsVirtualKeys) {
    struct TCase {
        SDL_Keycode key;
        uint8_t virtualKey;
    };
    const TCase cases[] = {
        {SDLK_a, 65}, {SDLK_m, 77}, {SDLK_z, 90}, {SDLK_0, 48}, {SDLK_5, 53}, {SDLK_9, 57},
        {SDLK_F1, 112}, {SDLK_F10, 121}, {SDLK_F12, 123},
        {SDLK_LEFT, 37}, {SDLK_UP, 38}, {SDLK_RIGHT, 39}, {SDLK_DOWN, 40},
        {SDLK_RETURN, 13}, {SDLK_KP_ENTER, 13}, {SDLK_ESCAPE, 27}, {SDLK_SPACE, 32}, {SDLK_TAB, 9},
        {SDLK_BACKSPACE, 8}, {SDLK_DELETE, 46}, {SDLK_INSERT, 45}, {SDLK_HOME, 36}, {SDLK_END, 35},
        {SDLK_PAGEUP, 33}, {SDLK_PAGEDOWN, 34},
        {SDLK_LSHIFT, 16}, {SDLK_RSHIFT, 16}, {SDLK_LCTRL, 17}, {SDLK_RCTRL, 17}, {SDLK_LALT, 18}, {SDLK_RALT, 18},
        {SDLK_SEMICOLON, 186}, {SDLK_EQUALS, 187}, {SDLK_COMMA, 188}, {SDLK_MINUS, 189}, {SDLK_PERIOD, 190},
        {SDLK_SLASH, 191}, {SDLK_BACKQUOTE, 192}, {SDLK_LEFTBRACKET, 219}, {SDLK_BACKSLASH, 220},
        {SDLK_RIGHTBRACKET, 221}, {SDLK_QUOTE, 222},
        {SDLK_KP_0, 96}, {SDLK_KP_1, 97}, {SDLK_KP_9, 105}, {SDLK_KP_MULTIPLY, 106}, {SDLK_KP_PLUS, 107},
        {SDLK_KP_MINUS, 109}, {SDLK_KP_PERIOD, 110}, {SDLK_KP_DIVIDE, 111},
        {SDLK_PAUSE, 19}, {SDLK_CAPSLOCK, 20}, {SDLK_PRINTSCREEN, 44},
        {SDLK_VOLUMEUP, 0}, {SDLK_UNKNOWN, 0}, {0x0444 /* Cyrillic ef */, 0},
    };
    for (const TCase& c : cases) EXPECT_EQ(VirtualKeyFromSdlKey(c.key), c.virtualKey) << SDL_GetKeyName(c.key);
}

TEST(KeyboardTest, KeysOfOtherLayoutsFallBackToTheirUsPosition) {
    struct TCase {
        SDL_Keycode key;
        SDL_Scancode position;
        uint8_t virtualKey;
    };
    // The Cyrillic 0x0444 gives 0 by key code in the first table, so here its position on the A
    // key supplies 65. SDLK_q on that same position stays 81, because a key code that translates
    // wins over the position. With both unknown the result is 0.
    const TCase cases[] = {
        {0x0444, SDL_SCANCODE_A, 65},          // Cyrillic ef on the A key
        {0x0451, SDL_SCANCODE_GRAVE, 192},     // Cyrillic io on the back-quote key
        {0x0436, SDL_SCANCODE_SEMICOLON, 186},
        {SDLK_q, SDL_SCANCODE_A, 81},          // a Latin layout keeps its own letters
        {SDLK_UNKNOWN, SDL_SCANCODE_F5, 116},
        {SDLK_UNKNOWN, SDL_SCANCODE_7, 55},
        {SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(VirtualKeyOf(c.key, c.position), c.virtualKey) << SDL_GetScancodeName(c.position);
    }
}

}  // namespace
}  // namespace tortivane
