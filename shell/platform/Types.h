// Plain types shared by the platform layer and the game: colours, points, quads, draw effects.
#pragma once

#include <array>
#include <cstdint>

namespace tortivane {

using TColor = uint32_t;  // 0xAARRGGBB
struct TPoint2 {
    float x = 0, y = 0;
};
// Corners in the order top-left, top-right, bottom-right, bottom-left.
using TQuad = std::array<TPoint2, 4>;
using TColor4 = std::array<TColor, 4>;

inline TQuad QuadFromRect(float left, float top, float width, float height) {
    return {TPoint2{left, top}, TPoint2{left + width, top}, TPoint2{left + width, top + height},
            TPoint2{left, top + height}};
}
inline TColor4 SameColor4(TColor c) { return {c, c, c, c}; }
inline TColor WithAlpha(TColor c, uint8_t alpha) { return (c & 0x00FFFFFFu) | (uint32_t(alpha) << 24); }

// A draw effect word: byte 0 the source blend factor, byte 1 the destination factor,
// byte 2 the operation. Factors: 0 zero, 1 one, 2 source colour, 3 inverse source colour,
// 4 source alpha, 5 inverse source alpha, 6 destination alpha, 7 inverse destination alpha,
// 8 destination colour, 9 inverse destination colour. Operations: 0 add, 1 subtract,
// 2 reverse subtract, 3 minimum, 4 maximum.
//
// On the renderer: fxBlend is SDL's alpha blending, fxNone no blending, fxAdd additive
// and fxMultiply SDL's modulate (destination times source colour). Any other word is
// composed into a custom SDL blend mode from its three bytes, the same factors applied
// to the alpha channel; where the renderer cannot do custom modes (the software
// renderer), or a byte is out of range, it draws as fxBlend.
constexpr uint32_t fxNone = 0x000001;      // one, zero, add: copy without blending
constexpr uint32_t fxBlend = 0x000504;     // source alpha, inverse source alpha, add (1284)
constexpr uint32_t fxAdd = 0x000104;       // source alpha, one, add
constexpr uint32_t fxMultiply = 0x000008;  // destination colour, zero, add

struct TIntRect {
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
    bool operator==(const TIntRect&) const = default;
};

}  // namespace tortivane
