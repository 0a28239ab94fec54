/*
 * Turns particle records into textured quads on the canvas. For each particle it tests the centre
 * against the screen grown by half the image, sizes the quad by the particle's scale, packs the
 * float colour into one integer and passes the result to TexMap. Particles come from templates
 * that may hold arbitrary numbers, so the tests are phrased to let NaN and huge values fall out
 * before they reach an integer conversion.
 */
#include "particles/XParticleDraw.h"

#include <cmath>
#include <limits>

#include "particles/XParticles.h"
#include "shell/platform/Canvas.h"
#include "shell/platform/Images.h"

namespace tortivane {
namespace {

constexpr float ScreenWidth = 800, ScreenHeight = 600;
// Beyond any screen; also keeps damaged templates' sizes out of the renderer's integers.
constexpr float MaxHalfSize = 8192;

// The limits are tested before the cast because converting an out-of-range float to int is
// undefined. NaN fails the first test and gives the lowest int.
int RoundPattern(float pattern) {
    const float rounded = std::nearbyint(pattern);
    if (!(rounded > float(std::numeric_limits<int>::min()))) return std::numeric_limits<int>::min();
    if (!(rounded < float(std::numeric_limits<int>::max()))) return std::numeric_limits<int>::max();
    return int(rounded);
}

}  // namespace

uint32_t PackParticleColour(const float colour[4]) {
    uint32_t packed = 0;
    for (int c = 0; c < 4; ++c) {
        const float v = colour[c];
        // NaN fails v >= 0 and becomes 0. 127.5 packs as 128 and 0.5 as 0, the even neighbours.
        const uint32_t byte = v >= 0 ? (v <= 255 ? uint32_t(std::nearbyint(v)) : 255u) : 0u;
        packed |= byte << (8 * c);
    }
    return packed;
}

void DrawParticles(TAsphyreCanvas& canvas, TAsphyreImage& image, const TXParticleParams& params,
                   std::span<const TXParticle> particles, float dx, float dy) {
    const float marginX = float(image.VisibleWidth() / 2), marginY = float(image.VisibleHeight() / 2);
    const float minX = -marginX, maxX = ScreenWidth + marginX;
    const float minY = -marginY, maxY = ScreenHeight + marginY;
    const float halfWidth = float(image.PatternWidth()) / 2, halfHeight = float(image.PatternHeight()) / 2;
    // Blended and added particles of alpha 0 change no pixel; the software renderer
    // would still pay for every one of them.
    const bool invisibleWhenClear = params.drawEffect == fxBlend || params.drawEffect == fxAdd;
    const size_t count = particles.size();
    for (size_t n = 0; n < count; ++n) {
        const TXParticle& q = particles[params.drawNewestFirst ? count - 1 - n : n];
        const float cx = q.x + dx, cy = q.y + dy;
        // Written as a negated "inside" test so that a NaN centre is skipped as well.
        if (!(cx >= minX && cx <= maxX && cy >= minY && cy <= maxY)) continue;
        const float hw = halfWidth * q.scale, hh = halfHeight * q.scale;
        if (!(std::fabs(hw) <= MaxHalfSize && std::fabs(hh) <= MaxHalfSize) || !std::isfinite(q.angle)) continue;
        const TColor colour = PackParticleColour(q.colour);
        // Tested after packing, so an alpha of 0.4, which rounds to 0, is skipped too.
        if (invisibleWhenClear && (colour >> 24) == 0) continue;

        TQuad quad;
        if (q.angle == 0) {
            quad = QuadFromRect(cx - hw, cy - hh, 2 * hw, 2 * hh);
        } else {
            // With y pointing down, a positive angle turns the quad clockwise on screen.
            const float c = std::cos(q.angle), s = std::sin(q.angle);
            const TPoint2 corners[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
            for (int i = 0; i < 4; ++i)
                quad[size_t(i)] = {cx + corners[i].x * c - corners[i].y * s, cy + corners[i].x * s + corners[i].y * c};
        }
        canvas.TexMap(&image, RoundPattern(q.pattern), quad, SameColor4(colour), params.drawEffect);
    }
}

}  // namespace tortivane
