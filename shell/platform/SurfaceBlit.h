// Unscaled sprites blended straight into rows of 32-bit pixels without alpha (the headless
// picture), with the arithmetic of SDL's own per-pixel-alpha blit, four pixels at a time:
// the same pixels as the software renderer, at a fraction of its cost for the large
// translucent pictures (a board, a puzzle, a narrator) every frame draws.
#pragma once

#include "shell/formats/ImageRecord.h"
#include "shell/platform/QuadMapper.h"

namespace tortivane {

// Blends `source` of `texels` with its top left at (left, top) of the drawing (the
// target's origin added), inside the target's clip: where a pixel is opaque it is copied,
// where clear the target stays, otherwise each channel becomes
// (source x alpha) / 256 + (target x (255 - alpha)) / 256, both rounded down.
void BlendUnscaled(const TPixelTarget& target, const TTexels& texels, const TRect& source, int left, int top);

// The same placement, each pixel tinted by `color` and copied, blended or added with the
// arithmetic SDL uses for a tinted or translucent sprite (TPixelMix).
void MixUnscaled(const TPixelTarget& target, const TTexels& texels, const TRect& source, int left, int top,
                 TColor color, TMapBlend blend);

}  // namespace tortivane
