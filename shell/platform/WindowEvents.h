// The window's events as the game sees them, in the order the window produces them:
// a click before the release, a double click before the second press.
#pragma once

#include <cstdint>
#include <string>

namespace tortivane {

enum class TMouseButton : uint8_t { Left = 0, Right = 1, Middle = 2 };

// Bits of the shift state that comes with every event, as the old window library had it.
enum : uint8_t {
    shShift = 1, shAlt = 2, shCtrl = 4, shLeft = 8, shRight = 16, shMiddle = 32, shDouble = 64,
};

class TWindowEvents {
public:
    virtual ~TWindowEvents() = default;
    // The shift state of the event being delivered: the modifier keys, the mouse buttons
    // held (on a press including the pressed one, on a release without the released one)
    // and shDouble on the press of a double click. Set before every call.
    uint8_t shift = 0;
    virtual void OnKeyDown(uint8_t virtualKey) = 0;
    virtual void OnKeyUp(uint8_t virtualKey) = 0;
    virtual void OnKeyPress(uint8_t ch) = 0;  // a typed Windows-1251 character
    // Pointer positions are in the game's 800 x 600 space (Letterbox.h), already
    // converted from window pixels; on the bars of a full screen they lie outside it.
    virtual void OnMouseMove(int x, int y) = 0;
    virtual void OnMouseDown(TMouseButton button, int x, int y) = 0;
    virtual void OnMouseUp(TMouseButton button, int x, int y) = 0;
    virtual void OnClick() = 0;
    virtual void OnDblClick() = 0;
    virtual void OnActivate(bool active) = 0;
    virtual void OnMinimize() = 0;
    virtual void OnRestore() = 0;
    virtual void OnCloseRequest() = 0;
};

// Reads pending SDL events and turns them into calls on `events`. Returns false once the
// platform asks the program to end outright (a terminate signal).
//
// As on Windows: a held key repeats its key-down; Enter, Backspace, Escape and Tab also
// send their character; typed text arrives in Windows-1251, one key press a character.
// The left button's release sends OnClick first when the press was in the window and the
// release is too, except for the release that ends a double click. The window's close
// button and a quit request both send OnCloseRequest; the game decides.
bool PumpWindowEvents(TWindowEvents& events);

}  // namespace tortivane
