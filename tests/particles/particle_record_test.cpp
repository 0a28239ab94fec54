// The ".pss" record: field offsets against hand-made bytes, short and long records, and
// the writer against the reader.
#include <bit>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "particles/XParticleRecord.h"
#include "particles/XParticleText.h"

namespace tortivane {
namespace {

// Checks the 136-byte particle record from three sides: bytes placed by hand at fixed offsets pin
// the layout, cut and overlong inputs pin the reader's tolerance, and a round trip ties the writer
// to the reader. The hand-made bytes matter because a round trip alone would still pass if both
// sides shared a wrong offset. Numbers are stored low byte first, and floats go in as their bit
// patterns. The last test checks the text dump, which turns radians into degrees and alpha into a
// fraction.
void PutLe32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[offset + size_t(i)] = uint8_t(value >> (8 * i));
}
void PutFloat(std::vector<uint8_t>& bytes, size_t offset, float value) {
    PutLe32(bytes, offset, std::bit_cast<uint32_t>(value));
}

// Every field a different value, so a swapped or shifted offset shows.
TXParticleParams Distinct() {
    TXParticleParams p;
    p.patternStart = 2;
    p.patternEnd = -1;
    p.drawEffect = 1284;
    p.emissionRate = 30;
    // Steps of 0.25 from 0.5 up to 6.25 are exact in binary, so the tests can compare floats for
    // equality.
    float next = 0.5f;
    for (float* f : {&p.emissionTime, &p.lifeA, &p.lifeB, &p.direction, &p.spread, &p.speedA, &p.speedB,
                     &p.gravityA, &p.gravityB, &p.radialA, &p.radialB, &p.tangentialA, &p.tangentialB,
                     &p.scaleStart, &p.scaleMiddle, &p.scaleEnd, &p.scaleVariation, &p.angleStart, &p.angleMiddle,
                     &p.angleEnd, &p.angleVariation, &p.colourVariation, &p.alphaVariation, &p.middleTime}) {
        *f = next;
        next += 0.25f;
    }
    p.relative = true;
    p.colourStart = 0x11223344;
    p.colourMiddle = 0x55667788;
    p.colourEnd = 0x99AABBCC;
    p.drawNewestFirst = true;
    return p;
}

TEST(ParticleRecordTest, FieldsSitAtTheirOffsets) {
    // Fields left unwritten must read as 0. A value that slips into a neighbour shows up, as with
    // lifeA at 24, just before lifeB at 28.
    std::vector<uint8_t> bytes(136, 0);
    PutLe32(bytes, 0, 3);
    // Stored as 0xFFFFFFFF and expected back as a signed -1.
    PutLe32(bytes, 4, uint32_t(-1));
    PutLe32(bytes, 8, 0xDEADBEEF);  // reserved: ignored
    PutLe32(bytes, 12, 1284);
    PutLe32(bytes, 16, 30);
    PutFloat(bytes, 20, 1.5f);
    PutFloat(bytes, 28, 2.5f);
    PutFloat(bytes, 32, 0.75f);
    bytes[40] = 7;     // any non-zero byte sets the flag
    bytes[41] = 0xFF;  // padding
    // The flag at 40 and its three padding bytes put speedA at 44 and speedB here. Six floats
    // further on, 48 + 24 = 72, comes tangentialB.
    PutFloat(bytes, 48, 120.0f);
    PutFloat(bytes, 72, -4.0f);
    PutFloat(bytes, 84, 0.25f);
    PutFloat(bytes, 100, 3.0f);
    PutLe32(bytes, 108, 0x80FF0000u);
    PutLe32(bytes, 116, 0x00123456u);
    PutFloat(bytes, 124, 0.125f);
    PutFloat(bytes, 128, 0.5f);
    bytes[132] = 1;

    const TXParticleParams p = DecodeParticleRecord(bytes);
    EXPECT_EQ(p.patternStart, 3);
    EXPECT_EQ(p.patternEnd, -1);
    EXPECT_EQ(p.drawEffect, 1284u);
    EXPECT_EQ(p.emissionRate, 30);
    EXPECT_EQ(p.emissionTime, 1.5f);
    EXPECT_EQ(p.lifeA, 0.0f);
    EXPECT_EQ(p.lifeB, 2.5f);
    EXPECT_EQ(p.direction, 0.75f);
    EXPECT_TRUE(p.relative);
    EXPECT_EQ(p.speedB, 120.0f);
    EXPECT_EQ(p.tangentialB, -4.0f);
    EXPECT_EQ(p.scaleEnd, 0.25f);
    EXPECT_EQ(p.angleEnd, 3.0f);
    EXPECT_EQ(p.colourStart, 0x80FF0000u);
    EXPECT_EQ(p.colourEnd, 0x00123456u);
    EXPECT_EQ(p.alphaVariation, 0.125f);
    EXPECT_EQ(p.middleTime, 0.5f);
    EXPECT_TRUE(p.drawNewestFirst);
}

// Missing bytes count as 0 one by one, not field by field. The start colour 0x11223344 begins at
// byte 108, so a cut at 110 keeps its two low bytes, 44 and 33, and gives 0x3344.
TEST(ParticleRecordTest, ShortRecordsAreZeroFilledAndLongOnesCut) {
    const std::vector<uint8_t> full = EncodeParticleRecord(Distinct());
    ASSERT_EQ(full.size(), 136u);

    // Cut after the emission rate: the emission time and everything after it read as 0.
    const TXParticleParams shortRecord = DecodeParticleRecord(std::span(full).first(20));
    EXPECT_EQ(shortRecord.emissionRate, 30);
    EXPECT_EQ(shortRecord.emissionTime, 0.0f);
    EXPECT_EQ(shortRecord.colourEnd, 0u);
    EXPECT_FALSE(shortRecord.drawNewestFirst);
    // A record cut inside a field leaves that field's missing bytes 0.
    EXPECT_EQ(DecodeParticleRecord(std::span(full).first(110)).colourStart, 0x3344u);
    EXPECT_EQ(DecodeParticleRecord({}), TXParticleParams{});

    std::vector<uint8_t> longer = full;
    // The filler is not zero, so reading any of the 264 extra bytes into a field would break the
    // comparison.
    longer.resize(400, 0xAB);
    EXPECT_EQ(DecodeParticleRecord(longer), Distinct());
}

TEST(ParticleRecordTest, WriterAndReaderAgree) {
    const TXParticleParams p = Distinct();
    EXPECT_EQ(DecodeParticleRecord(EncodeParticleRecord(p)), p);
    // Reserved and padding bytes are written as 0.
    const std::vector<uint8_t> bytes = EncodeParticleRecord(p);
    // Bytes 8 to 11 are the reserved number; the others pad the one-byte flags at 40 and 132 to
    // four bytes.
    for (size_t offset : {8u, 9u, 10u, 11u, 41u, 42u, 43u, 133u, 134u, 135u}) EXPECT_EQ(bytes[offset], 0) << offset;
    // The reader takes any non-zero byte as true, but the writer must give exactly 1.
    EXPECT_EQ(bytes[40], 1);
}

TEST(ParticleRecordTest, DumpsInTheWordsOfTheContentSources) {
    TXParticleParams p = Distinct();
    p.direction = std::numbers::pi_v<float> / 2;
    p.spread = 2 * std::numbers::pi_v<float>;
    // Alpha is printed as a share of 255: 0x80 is 128 / 255 = 0.502, and the middle and end
    // colours' 0x55 and 0x99 give 0.3333 and 0.6.
    p.colourStart = 0x80FF0000;
    p.drawEffect = 1284;
    const std::string text = FormatParticleText(p);
    // The newline closing each expected line keeps a longer number from matching, such as 300 for
    // 30.
    for (const char* line : {"pattern 2 -1\n", "effect blend\n", "rate 30\n", "emit_time 0.5\n", "direction 90\n",
                             "spread 360\n", "relative yes\n", "colour #FF0000@0.502 #667788@0.3333 #AABBCC@0.6\n",
                             "draw_newest_first yes\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "in\n" << text;
    // This effect has no word in the dump, so it appears in decimal: 3 x 65536 + 2 x 256 + 1 =
    // 197121.
    p.drawEffect = 0x030201;
    EXPECT_NE(FormatParticleText(p).find("effect 197121\n"), std::string::npos);
}

}  // namespace
}  // namespace tortivane
