/*
 * Converts between the fixed-size template record and TXParticleParams. ForEachField pairs offsets
 * with fields, and the visitor passed to it either loads from a byte block or stores into one, its
 * overloads choosing the conversion by the field's type. Values are not checked on the way in, so
 * floats may come out as NaN or infinity and the code using them has to cope.
 */
#include "particles/XParticleRecord.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "shell/util/ByteReader.h"

namespace tortivane {
namespace {

// Every stored field with its offset; reading and writing both walk this one list, so
// the two cannot disagree about the layout.
template <typename Params, typename Visit>
void ForEachField(Params& p, Visit&& visit) {
    // The offsets are the stored format: moving one breaks existing records. Params is deduced
    // const when writing and mutable when reading, which lets one list serve both.
    visit(0, p.patternStart);
    visit(4, p.patternEnd);
    // 8: four reserved bytes
    visit(12, p.drawEffect);
    visit(16, p.emissionRate);
    visit(20, p.emissionTime);
    visit(24, p.lifeA);
    visit(28, p.lifeB);
    visit(32, p.direction);
    visit(36, p.spread);
    visit(40, p.relative);  // one byte and three of padding
    visit(44, p.speedA);
    visit(48, p.speedB);
    visit(52, p.gravityA);
    visit(56, p.gravityB);
    visit(60, p.radialA);
    visit(64, p.radialB);
    visit(68, p.tangentialA);
    visit(72, p.tangentialB);
    visit(76, p.scaleStart);
    visit(80, p.scaleMiddle);
    visit(84, p.scaleEnd);
    visit(88, p.scaleVariation);
    visit(92, p.angleStart);
    visit(96, p.angleMiddle);
    visit(100, p.angleEnd);
    visit(104, p.angleVariation);
    visit(108, p.colourStart);
    visit(112, p.colourMiddle);
    visit(116, p.colourEnd);
    visit(120, p.colourVariation);
    visit(124, p.alphaVariation);
    visit(128, p.middleTime);
    visit(132, p.drawNewestFirst);  // one byte and three of padding
}

// Shifts make the byte order independent of the machine: 0x11223344 is stored as 44 33 22 11.
void StoreLe32(uint8_t* p, uint32_t value) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(value >> (8 * i));
}

struct TReadField {
    const uint8_t* block;
    void operator()(size_t offset, int32_t& value) const { value = int32_t(LoadLe32(block + offset)); }
    void operator()(size_t offset, uint32_t& value) const { value = LoadLe32(block + offset); }
    void operator()(size_t offset, float& value) const { value = std::bit_cast<float>(LoadLe32(block + offset)); }
    // Any nonzero byte reads as true, but true is written back as 1, so re-encoding a record need
    // not reproduce its bytes.
    void operator()(size_t offset, bool& value) const { value = block[offset] != 0; }
};

struct TWriteField {
    uint8_t* block;
    void operator()(size_t offset, int32_t value) const { StoreLe32(block + offset, uint32_t(value)); }
    void operator()(size_t offset, uint32_t value) const { StoreLe32(block + offset, value); }
    void operator()(size_t offset, float value) const { StoreLe32(block + offset, std::bit_cast<uint32_t>(value)); }
    void operator()(size_t offset, bool value) const { block[offset] = value ? 1 : 0; }
};

}  // namespace

TXParticleParams DecodeParticleRecord(std::span<const uint8_t> data) {
    // Zeroed first, so fields beyond the end of a short record read as 0 or false.
    std::array<uint8_t, ParticleRecordSize> block{};
    const size_t count = std::min(data.size(), block.size());
    // An empty span may have a null pointer, which memcpy must not be given even for zero bytes.
    if (count > 0) std::memcpy(block.data(), data.data(), count);
    TXParticleParams params;
    ForEachField(params, TReadField{block.data()});
    return params;
}

std::vector<uint8_t> EncodeParticleRecord(const TXParticleParams& params) {
    std::vector<uint8_t> block(ParticleRecordSize, 0);
    ForEachField(params, TWriteField{block.data()});
    return block;
}

}  // namespace tortivane
