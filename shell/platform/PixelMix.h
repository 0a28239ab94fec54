// SDL's per-pixel arithmetic of a modulated copy, blend or add of an 0xAARRGGBB texel into
// a 32-bit pixel without alpha: the colour and alpha modulated first, then (for a blend
// or an add) the colour premultiplied by the alpha, every step rounded down.
#pragma once

#include <algorithm>
#include <cstdint>

#include "shell/platform/Types.h"

namespace tortivane {

enum class TMapBlend { Copy, Blend, Add };

struct TPixelMix {
    uint32_t modR, modG, modB, modA;
    bool modulateColor, modulateAlpha;
    TMapBlend blend;

    explicit TPixelMix(TColor color, TMapBlend mode)
        : modR((color >> 16) & 0xFF), modG((color >> 8) & 0xFF), modB(color & 0xFF), modA(color >> 24),
          modulateColor((color & 0xFFFFFFu) != 0xFFFFFFu), modulateAlpha(modA != 255), blend(mode) {}

    uint32_t operator()(uint32_t src, uint32_t dst) const {
        uint32_t r = (src >> 16) & 0xFF, g = (src >> 8) & 0xFF, b = src & 0xFF, a = src >> 24;
        if (modulateColor) {
            r = r * modR / 255;
            g = g * modG / 255;
            b = b * modB / 255;
        }
        if (modulateAlpha) a = a * modA / 255;
        if (blend == TMapBlend::Copy) return r << 16 | g << 8 | b;
        if (a < 255) {
            r = r * a / 255;
            g = g * a / 255;
            b = b * a / 255;
        }
        uint32_t dr = (dst >> 16) & 0xFF, dg = (dst >> 8) & 0xFF, db = dst & 0xFF;
        if (blend == TMapBlend::Blend) {
            const uint32_t keep = 255 - a;
            dr = r + keep * dr / 255;
            dg = g + keep * dg / 255;
            db = b + keep * db / 255;
        } else {
            dr = std::min(r + dr, 255u);
            dg = std::min(g + dg, 255u);
            db = std::min(b + db, 255u);
        }
        return dr << 16 | dg << 8 | db;
    }
};

}  // namespace tortivane
