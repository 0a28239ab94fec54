// The ".pss" template record: 136 bytes, little-endian, read from offset 0. The reader
// and its writer sit together so the content builder writes exactly what the game reads.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace tortivane {

constexpr size_t ParticleRecordSize = 136;
// The archive record type our builder gives templates: a plain data record, which image
// and font loading pass over. The game finds templates by their ".pss" names alone.
constexpr uint16_t RecordTypeParticle = 2;

// One field per stored value, in record order. Angles are radians; 0 points down (+y),
// pi/2 points right (+x). Colours are 0xAARRGGBB.
struct TXParticleParams {
    int32_t patternStart = 0;
    int32_t patternEnd = 0;  // negative or equal to patternStart: no animation
    uint32_t drawEffect = 0;
    int32_t emissionRate = 0;   // particles per second
    float emissionTime = 0;     // 0 or less: never emits
    float lifeA = 0, lifeB = 0;
    float direction = 0, spread = 0;
    bool relative = false;      // direction turned by the system's last movement (trails)
    float speedA = 0, speedB = 0;
    float gravityA = 0, gravityB = 0;
    float radialA = 0, radialB = 0;
    float tangentialA = 0, tangentialB = 0;
    float scaleStart = 0, scaleMiddle = 0, scaleEnd = 0, scaleVariation = 0;
    float angleStart = 0, angleMiddle = 0, angleEnd = 0, angleVariation = 0;
    uint32_t colourStart = 0, colourMiddle = 0, colourEnd = 0;
    float colourVariation = 0, alphaVariation = 0;
    float middleTime = 0;  // fraction of a particle's life
    // The record's "newest on top" byte. Set, particles are drawn from the last (newest)
    // to the first, so the oldest end up on top; stored records rely on that order.
    bool drawNewestFirst = false;

    bool operator==(const TXParticleParams&) const = default;
};

// Up to 136 bytes from the start of `data`; a shorter record leaves the rest 0, a longer
// one is cut. Never fails: any bytes make some template.
TXParticleParams DecodeParticleRecord(std::span<const uint8_t> data);
// Exactly 136 bytes; reserved and padding bytes are 0.
std::vector<uint8_t> EncodeParticleRecord(const TXParticleParams& params);

}  // namespace tortivane
