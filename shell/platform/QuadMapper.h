// Textured parallelograms drawn straight into rows of 32-bit pixels without alpha (the
// headless picture). SDL's software renderer draws a turned or sheared sprite through its
// general triangle filler, which divides twice for every pixel; particles and turned
// sprites cost most of a frame that way. The colour arithmetic here is SDL's own, so
// inside a shape the pixels are the same; only the edge pixels may differ by coverage.
#pragma once

#include <cstdint>

#include "shell/formats/ImageRecord.h"
#include "shell/platform/PixelMix.h"
#include "shell/platform/Types.h"

namespace tortivane {

struct TPixelTarget {
    uint32_t* pixels = nullptr;
    int pitch = 0;            // pixels from one row to the next
    int originX = 0, originY = 0;  // where the drawing's (0, 0) lands
    TIntRect clip;            // the pixels that may change, inside the rows
};

struct TTexels {
    const uint32_t* pixels = nullptr;  // 0xAARRGGBB, rows from the top
    int width = 0, height = 0;
};

// Opposite sides equal (a turned, scaled or sheared rectangle), within a small fraction
// of a pixel.
bool IsParallelogram(const TQuad& quad);

// Maps `source` of `texels` onto `quad` (corner 0 takes the source's top left, corner 1
// its top right, corner 3 its bottom left): the nearest texel at each pixel centre,
// modulated by `color`, then copied, blended or added. `source` must lie inside `texels`.
void MapParallelogram(const TPixelTarget& target, const TTexels& texels, const TRect& source, const TQuad& quad,
                      TColor color, TMapBlend blend);

}  // namespace tortivane
