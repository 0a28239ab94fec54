// TAsphyreKeyboard: the state of the 256 Windows virtual keys, polled from SDL.
#pragma once

#include <array>
#include <cstdint>

namespace tortivane {

class TAsphyreKeyboard {
public:
    bool Initialize();
    // Held keys get 0x80 as on Windows; Shift, Ctrl and Alt also set their left and
    // right codes (160 to 165).
    void Poll();
    bool Pressed(uint8_t virtualKey) const { return keys_[virtualKey] != 0; }
    const std::array<uint8_t, 256>& Keys() const { return keys_; }

private:
    bool initialized_ = false;
    std::array<uint8_t, 256> keys_{};
};

// The virtual-key code of an SDL key code, 0 when it has none. Shift, Ctrl and Alt give
// the codes 16, 17 and 18 whichever side they are on.
uint8_t VirtualKeyFromSdlKey(int32_t sdlKeycode);
// The virtual-key code of a key by its position on a US keyboard, 0 when it has none.
// Letter keys of other layouts (Cyrillic ones) have no Latin key code, but Windows still
// gives them the codes of their US positions.
uint8_t VirtualKeyFromSdlScancode(int32_t sdlScancode);
// The key code first, its position when the key code names no virtual key.
uint8_t VirtualKeyOf(int32_t sdlKeycode, int32_t sdlScancode);

}  // namespace tortivane
