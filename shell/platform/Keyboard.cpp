/*
 * Translates SDL key codes and scancodes into Windows virtual-key codes and keeps a 256-entry
 * table of the keys held down. Poll rebuilds that table from SDL's array of scancode states: each
 * held key is named by the current layout first and by its US position second. A second pass adds
 * the separate left and right modifier codes. SDL refreshes its array while it pumps events, so
 * pump them before Poll, and call Initialize first or the table stays empty.
 */
#include "shell/platform/Keyboard.h"

#include <SDL.h>

namespace tortivane {
namespace {

// The sdl field holds a key code in KeyTable but a scancode in SidedModifiers and
// CharacterPositions. The two number ranges overlap, so a lookup must use the table that matches
// its input.
struct TKeyPair {
    int32_t sdl;
    uint8_t virtualKey;
};

// Keys outside the contiguous ranges handled in VirtualKeyFromSdlKey.
constexpr TKeyPair KeyTable[] = {
    {SDLK_BACKSPACE, 8}, {SDLK_TAB, 9}, {SDLK_CLEAR, 12}, {SDLK_RETURN, 13}, {SDLK_KP_ENTER, 13},
    {SDLK_LSHIFT, 16}, {SDLK_RSHIFT, 16}, {SDLK_LCTRL, 17}, {SDLK_RCTRL, 17}, {SDLK_LALT, 18}, {SDLK_RALT, 18},
    {SDLK_PAUSE, 19}, {SDLK_CAPSLOCK, 20}, {SDLK_ESCAPE, 27}, {SDLK_SPACE, 32},
    {SDLK_PAGEUP, 33}, {SDLK_PAGEDOWN, 34}, {SDLK_END, 35}, {SDLK_HOME, 36},
    {SDLK_LEFT, 37}, {SDLK_UP, 38}, {SDLK_RIGHT, 39}, {SDLK_DOWN, 40},
    {SDLK_SELECT, 41}, {SDLK_EXECUTE, 43}, {SDLK_PRINTSCREEN, 44}, {SDLK_INSERT, 45}, {SDLK_DELETE, 46},
    {SDLK_HELP, 47}, {SDLK_LGUI, 91}, {SDLK_RGUI, 92}, {SDLK_APPLICATION, 93}, {SDLK_SLEEP, 95},
    {SDLK_KP_MULTIPLY, 106}, {SDLK_KP_PLUS, 107}, {SDLK_KP_COMMA, 108}, {SDLK_KP_MINUS, 109},
    {SDLK_KP_PERIOD, 110}, {SDLK_KP_DECIMAL, 110}, {SDLK_KP_DIVIDE, 111},
    {SDLK_NUMLOCKCLEAR, 144}, {SDLK_SCROLLLOCK, 145},
    {SDLK_SEMICOLON, 186}, {SDLK_EQUALS, 187}, {SDLK_COMMA, 188}, {SDLK_MINUS, 189}, {SDLK_PERIOD, 190},
    {SDLK_SLASH, 191}, {SDLK_BACKQUOTE, 192}, {SDLK_LEFTBRACKET, 219}, {SDLK_BACKSLASH, 220},
    {SDLK_RIGHTBRACKET, 221}, {SDLK_QUOTE, 222}, {SDLK_LESS, 226},
};

// The left and right codes Windows keeps beside the generic Shift, Ctrl and Alt.
constexpr TKeyPair SidedModifiers[] = {
    {SDL_SCANCODE_LSHIFT, 160}, {SDL_SCANCODE_RSHIFT, 161}, {SDL_SCANCODE_LCTRL, 162},
    {SDL_SCANCODE_RCTRL, 163}, {SDL_SCANCODE_LALT, 164}, {SDL_SCANCODE_RALT, 165},
};

// Keys whose SDL key code is a character, by their US positions.
constexpr TKeyPair CharacterPositions[] = {
    {SDL_SCANCODE_BACKSPACE, 8}, {SDL_SCANCODE_TAB, 9}, {SDL_SCANCODE_RETURN, 13}, {SDL_SCANCODE_ESCAPE, 27},
    {SDL_SCANCODE_SPACE, 32}, {SDL_SCANCODE_DELETE, 46},
    {SDL_SCANCODE_SEMICOLON, 186}, {SDL_SCANCODE_EQUALS, 187}, {SDL_SCANCODE_COMMA, 188},
    {SDL_SCANCODE_MINUS, 189}, {SDL_SCANCODE_PERIOD, 190}, {SDL_SCANCODE_SLASH, 191}, {SDL_SCANCODE_GRAVE, 192},
    {SDL_SCANCODE_LEFTBRACKET, 219}, {SDL_SCANCODE_BACKSLASH, 220}, {SDL_SCANCODE_NONUSHASH, 220},
    {SDL_SCANCODE_RIGHTBRACKET, 221}, {SDL_SCANCODE_APOSTROPHE, 222}, {SDL_SCANCODE_NONUSBACKSLASH, 226},
};

// Pressed accepts any non-zero value, so the exact bit matters only to readers of Keys().
constexpr uint8_t KeyDown = 0x80;

}  // namespace

uint8_t VirtualKeyFromSdlKey(int32_t key) {
    // SDL's letter key codes are lower-case ASCII and virtual keys are upper-case: SDLK_c (99)
    // gives 67.
    if (key >= SDLK_a && key <= SDLK_z) return uint8_t('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return uint8_t('0' + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return uint8_t(112 + (key - SDLK_F1));
    // SDL's codes for F13 to F24 do not follow on from F12, so they need a range of their own.
    if (key >= SDLK_F13 && key <= SDLK_F24) return uint8_t(124 + (key - SDLK_F13));
    // SDL orders the keypad 1 to 9 and then 0, while the virtual keys put 0 first at 96; keypad 7
    // gives 97 + 6 = 103.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return uint8_t(97 + (key - SDLK_KP_1));
    if (key == SDLK_KP_0) return 96;
    for (const TKeyPair& pair : KeyTable) {
        if (pair.sdl == key) return pair.virtualKey;
    }
    return 0;
}

uint8_t VirtualKeyFromSdlScancode(int32_t scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return uint8_t('A' + (scancode - SDL_SCANCODE_A));
    // As on the keypad, the scancode of 0 comes after that of 9, so it is handled separately.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return uint8_t('1' + (scancode - SDL_SCANCODE_1));
    if (scancode == SDL_SCANCODE_0) return '0';
    // These keys must be found here: SDL_SCANCODE_TO_KEYCODE would give a masked scancode, which
    // never equals a character code such as 9 for Tab.
    for (const TKeyPair& pair : CharacterPositions) {
        if (pair.sdl == scancode) return pair.virtualKey;
    }
    if (scancode <= SDL_SCANCODE_UNKNOWN || scancode >= SDL_NUM_SCANCODES) return 0;
    // The other keys have one meaning on every layout: their key code follows the position.
    return VirtualKeyFromSdlKey(SDL_SCANCODE_TO_KEYCODE(scancode));
}

// With a Cyrillic layout the key at the US A position has a Cyrillic key code, which yields 0, so
// its position gives 65. A German layout's Z key has the key code z and gives 90, although it sits
// at the US Y position.
uint8_t VirtualKeyOf(int32_t key, int32_t scancode) {
    const uint8_t byKey = VirtualKeyFromSdlKey(key);
    return byKey != 0 ? byKey : VirtualKeyFromSdlScancode(scancode);
}

bool TAsphyreKeyboard::Initialize() {
    keys_.fill(0);
    initialized_ = true;
    return true;
}

void TAsphyreKeyboard::Poll() {
    // Clearing first drops the keys released since the last poll, and leaves no stale keys on the
    // early returns.
    keys_.fill(0);
    if (!initialized_) return;
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    if (state == nullptr) return;
    for (int scancode = 0; scancode < count; ++scancode) {
        if (state[scancode] == 0) continue;
        const uint8_t key = VirtualKeyOf(SDL_GetKeyFromScancode(SDL_Scancode(scancode)), scancode);
        // Two scancodes may share a code (both Enter keys give 13), so the loop only sets entries
        // and a key that is up never clears one.
        if (key != 0) keys_[key] = KeyDown;
    }
    // KeyTable folds both sides into 16 to 18, so the side has to be read from the scancodes
    // again.
    for (const TKeyPair& pair : SidedModifiers) {
        if (pair.sdl < count && state[pair.sdl] != 0) keys_[pair.virtualKey] = KeyDown;
    }
}

}  // namespace tortivane
