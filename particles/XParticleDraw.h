// Submitting a system's particles to the canvas: culling, quads and colours.
#pragma once

#include <span>

#include "particles/XParticleRecord.h"

namespace tortivane {

class TAsphyreCanvas;
class TAsphyreImage;
struct TXParticle;

// Each particle centred on (x + dx, y + dy), its pattern scaled and rotated, modulated by
// its colour; those whose centre lies more than half the image outside the 800 x 600
// screen are skipped.
void DrawParticles(TAsphyreCanvas& canvas, TAsphyreImage& image, const TXParticleParams& params,
                   std::span<const TXParticle> particles, float dx, float dy);

// Packs a particle's float channels (blue, green, red, alpha) as 0xAARRGGBB, each rounded
// to the nearest integer, halves to even.
uint32_t PackParticleColour(const float colour[4]);

}  // namespace tortivane
