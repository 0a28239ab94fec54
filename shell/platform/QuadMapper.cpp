/*
 * Draws a textured parallelogram by working backwards from the surface: each pixel centre is
 * turned into a position u, v in the source, and the nearest texel is mixed into the pixel. Every
 * row first gets a narrowed x range from NarrowToUnit, and an exact test then decides each pixel.
 * The mapping uses corners 0, 1 and 3 only, so the quad should pass IsParallelogram first.
 */
#include "shell/platform/QuadMapper.h"

#include "shell/platform/PixelMix.h"

#include <algorithm>
#include <cmath>

namespace tortivane {
namespace {

// The x range (pixel indices, widened by one) where f0 + fx * (x + 0.5) lies in [0, 1).
void NarrowToUnit(float f0, float fx, float& lo, float& hi) {
    if (fx == 0) {
        // Without a slope the whole row is inside or outside; hi below lo marks it empty.
        if (!(f0 >= 0 && f0 < 1)) hi = lo - 1;
        return;
    }
    // Solves for the x where the value reaches 0 and 1. With f0 = 0 and fx = 0.25 that gives -0.5
    // and 3.5, so pixels 0 to 3 are inside; a negative slope swaps the ends.
    float a = -f0 / fx - 0.5f, b = (1 - f0) / fx - 0.5f;
    if (a > b) std::swap(a, b);
    lo = std::max(lo, a - 1);
    hi = std::min(hi, b + 1);
}

}  // namespace

// The diagonals of a parallelogram share their midpoint, so corners 0 + 2 equal corners 1 + 3.
bool IsParallelogram(const TQuad& q) {
    constexpr float Tolerance = 1.0f / 64;
    return std::fabs(q[0].x + q[2].x - q[1].x - q[3].x) <= Tolerance &&
           std::fabs(q[0].y + q[2].y - q[1].y - q[3].y) <= Tolerance;
}

void MapParallelogram(const TPixelTarget& target, const TTexels& texels, const TRect& source, const TQuad& quad,
                      TColor color, TMapBlend blend) {
    if (source.width <= 0 || source.height <= 0) return;
    const float e1x = quad[1].x - quad[0].x, e1y = quad[1].y - quad[0].y;
    const float e2x = quad[3].x - quad[0].x, e2y = quad[3].y - quad[0].y;
    const float det = e1x * e2y - e1y * e2x;
    // Written as a negation so that NaN is refused along with a quad of almost no area, which
    // would make the divisions below blow up.
    if (!(std::fabs(det) > 1e-6f) || !std::isfinite(det)) return;
    // u and v (0..1 across the source) at a point d from corner 0: u = (d x e2) / det,
    // v = (e1 x d) / det; in surface pixels, relative to the drawing's origin.
    const float ux = e2y / det, uy = -e2x / det, vx = -e1y / det, vy = e1x / det;
    const float originX = quad[0].x + float(target.originX), originY = quad[0].y + float(target.originY);

    float minX = quad[0].x, maxX = quad[0].x, minY = quad[0].y, maxY = quad[0].y;
    for (const TPoint2& p : quad) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // The clip's right and bottom are exclusive, as are the rounded-up bounds of the quad.
    const int top = std::max(target.clip.top, int(std::floor(minY)) + target.originY);
    const int bottom = std::min(target.clip.bottom, int(std::ceil(maxY)) + target.originY);
    const int left = std::max(target.clip.left, int(std::floor(minX)) + target.originX);
    const int right = std::min(target.clip.right, int(std::ceil(maxX)) + target.originX);
    if (left >= right || top >= bottom) return;

    const TPixelMix mix(color, blend);
    const int lastColumn = source.width - 1, lastRow = source.height - 1;
    const float width = float(source.width), height = float(source.height);
    for (int y = top; y < bottom; ++y) {
        const float dy = float(y) + 0.5f - originY;
        // u and v at the centre of pixel x: u0 + ux * (x + 0.5), relative to the origin.
        const float u0 = (-originX) * ux + dy * uy, v0 = (-originX) * vx + dy * vy;
        float lo = float(left), hi = float(right - 1);
        NarrowToUnit(u0, ux, lo, hi);
        NarrowToUnit(v0, vx, lo, hi);
        if (lo > hi) continue;
        const int from = std::max(left, int(std::ceil(lo))), to = std::min(right - 1, int(std::floor(hi)));
        uint32_t* row = target.pixels + size_t(y) * size_t(target.pitch);
        for (int x = from; x <= to; ++x) {
            const float cx = float(x) + 0.5f;
            const float u = u0 + ux * cx, v = v0 + vx * cx;
            // The range was widened by one pixel against rounding, so this test has the last word:
            // a centre at u = 0 is drawn and one at u = 1 is not.
            if (!(u >= 0 && u < 1 && v >= 0 && v < 1)) continue;
            // In a source 4 texels wide, u = 0.6 gives 2.4 and so column 2.
            const int tx = source.left + std::min(int(u * width), lastColumn);
            const int ty = source.top + std::min(int(v * height), lastRow);
            const uint32_t texel = texels.pixels[size_t(ty) * size_t(texels.width) + size_t(tx)];
            // A fully transparent texel adds nothing in a blend or an add, but a copy ignores
            // alpha and still writes its colour.
            if (blend != TMapBlend::Copy && (texel >> 24) == 0) continue;
            row[x] = mix(texel, row[x]);
        }
    }
}

}  // namespace tortivane
