#include "shell/platform/WindowEvents.h"

#include <SDL.h>

#include "shell/util/Cp1251.h"
#include "shell/platform/Keyboard.h"
#include "shell/platform/Letterbox.h"

namespace tortivane {
namespace {

// What the pump remembers between events of the one window.
struct TPumpState {
    uint8_t buttons = 0;          // shLeft, shRight, shMiddle of the buttons held
    bool leftClickArmed = false;  // a left press in the window that its release may turn into a click
};
TPumpState pump;

bool ToMouseButton(uint8_t sdlButton, TMouseButton& button, uint8_t& bit) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: button = TMouseButton::Left; bit = shLeft; return true;
        case SDL_BUTTON_RIGHT: button = TMouseButton::Right; bit = shRight; return true;
        case SDL_BUTTON_MIDDLE: button = TMouseButton::Middle; bit = shMiddle; return true;
        default: return false;
    }
}

uint8_t ModifierBits(uint16_t mod) {
    uint8_t bits = 0;
    if ((mod & KMOD_SHIFT) != 0) bits |= shShift;
    if ((mod & KMOD_ALT) != 0) bits |= shAlt;
    if ((mod & KMOD_CTRL) != 0) bits |= shCtrl;
    return bits;
}

// The window's client area, in window pixels.
bool InsideWindow(Uint32 windowId, int x, int y) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (window == nullptr) return false;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return x >= 0 && y >= 0 && x < w && y < h;
}

// The one place where window pixels become the game's 800 x 600 space.
TLogicalPoint ToLogical(Uint32 windowId, int x, int y) {
    int w = LogicalWidth, h = LogicalHeight;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId); window != nullptr) SDL_GetWindowSize(window, &w, &h);
    return FitLetterbox(w, h).ToLogical(x, y);
}

// The character Windows sends for a key-down of a key that types no text.
uint8_t ControlCharOfKey(uint8_t virtualKey) {
    switch (virtualKey) {
        case 8: case 9: case 13: case 27: return virtualKey;
        default: return 0;
    }
}

void OnKey(TWindowEvents& events, const SDL_KeyboardEvent& key, bool down) {
    const uint8_t virtualKey = VirtualKeyOf(key.keysym.sym, key.keysym.scancode);
    if (virtualKey == 0) return;
    events.shift = ModifierBits(key.keysym.mod) | pump.buttons;
    if (!down) {
        events.OnKeyUp(virtualKey);
        return;
    }
    events.OnKeyDown(virtualKey);
    // With Alt held Windows sends a system character instead, which the game never sees.
    const uint8_t ch = ControlCharOfKey(virtualKey);
    if (ch != 0 && (key.keysym.mod & KMOD_ALT) == 0) events.OnKeyPress(ch);
}

void OnText(TWindowEvents& events, const char* utf8) {
    events.shift = ModifierBits(SDL_GetModState()) | pump.buttons;
    for (const char ch : Utf8ToCp1251(utf8)) events.OnKeyPress(uint8_t(ch));
}

void OnButton(TWindowEvents& events, const SDL_MouseButtonEvent& e, bool down) {
    TMouseButton button;
    uint8_t bit = 0;
    if (!ToMouseButton(e.button, button, bit)) return;
    const uint8_t modifiers = ModifierBits(SDL_GetModState());
    if (down) {
        pump.buttons |= bit;
        // Windows counts clicks in pairs: the third press of a quick series is a single
        // press again, the fourth a double click.
        const bool doubleClick = button == TMouseButton::Left && e.clicks >= 2 && e.clicks % 2 == 0;
        events.shift = modifiers | pump.buttons | (doubleClick ? shDouble : 0);
        if (button == TMouseButton::Left) pump.leftClickArmed = !doubleClick;
        if (doubleClick) events.OnDblClick();
        const TLogicalPoint at = ToLogical(e.windowID, e.x, e.y);
        events.OnMouseDown(button, at.x, at.y);
        return;
    }
    pump.buttons &= uint8_t(~bit);
    events.shift = modifiers | pump.buttons;
    if (button == TMouseButton::Left) {
        const bool click = pump.leftClickArmed && InsideWindow(e.windowID, e.x, e.y);
        pump.leftClickArmed = false;
        if (click) events.OnClick();
    }
    const TLogicalPoint at = ToLogical(e.windowID, e.x, e.y);
    events.OnMouseUp(button, at.x, at.y);
}

void OnWindow(TWindowEvents& events, const SDL_WindowEvent& e) {
    events.shift = ModifierBits(SDL_GetModState()) | pump.buttons;
    switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: events.OnActivate(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: events.OnActivate(false); break;
        case SDL_WINDOWEVENT_MINIMIZED: events.OnMinimize(); break;
        case SDL_WINDOWEVENT_RESTORED: events.OnRestore(); break;
        case SDL_WINDOWEVENT_CLOSE: events.OnCloseRequest(); break;
        default: break;
    }
}

}  // namespace

bool PumpWindowEvents(TWindowEvents& events) {
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
            case SDL_KEYDOWN: OnKey(events, e.key, true); break;
            case SDL_KEYUP: OnKey(events, e.key, false); break;
            case SDL_TEXTINPUT: OnText(events, e.text.text); break;
            case SDL_MOUSEMOTION: {
                events.shift = ModifierBits(SDL_GetModState()) | pump.buttons;
                const TLogicalPoint at = ToLogical(e.motion.windowID, e.motion.x, e.motion.y);
                events.OnMouseMove(at.x, at.y);
                break;
            }
            case SDL_MOUSEBUTTONDOWN: OnButton(events, e.button, true); break;
            case SDL_MOUSEBUTTONUP: OnButton(events, e.button, false); break;
            case SDL_WINDOWEVENT: OnWindow(events, e.window); break;
            case SDL_QUIT:
                events.shift = 0;
                events.OnCloseRequest();
                break;
            case SDL_APP_TERMINATING: return false;
            default: break;
        }
    }
    return true;
}

}  // namespace tortivane
