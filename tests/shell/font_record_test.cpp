/*
 * Checks that a font record survives encoding and decoding, that characters map to the right glyph
 * pictures, and that damaged records are refused with a message. The tests share one small sample
 * font: the round trip compares against it, the index test alters its fields, and the damage test
 * overwrites bytes of its encoded form.
 */
#include <gtest/gtest.h>

#include "shell/formats/ArchiveWriter.h"
#include "shell/formats/FontRecord.h"

namespace tortivane {
namespace {

// Three glyphs for ' ', '!' and '"' in 8 x 10 cells side by side.
TFontData SampleFont() {
    TFontData font;
    font.firstChar = 32;
    font.spacing = -1;
    font.unused = 7;
    font.glyphs = {{3, 10}, {2, 9}, {5, 4}};
    font.image.format = TPixelFormat::A8;
    font.image.patternWidth = font.image.visibleWidth = 8;
    font.image.patternHeight = font.image.visibleHeight = 10;
    font.image.patternCount = 3;
    font.image.textureWidth = 24;
    font.image.textureHeight = 10;
    // The pixels are transparent white because A8 stores only alpha and decodes its colour as
    // white. With another colour the round trip couldn't compare equal.
    font.image.textures = {std::vector<uint32_t>(24 * 10, 0x00FFFFFF)};
    // Pixel 11 of the top row is column 3 of the second cell, which starts at x = 8. One opaque
    // pixel shows up any shift or mix-up of the glyph cells.
    font.image.textures[0][8 + 3] = 0xFFFFFFFF;
    return font;
}

TEST(FontRecordTest, RoundTrip) {
    const TFontData font = SampleFont();
    TFontData decoded;
    std::string error;
    ASSERT_TRUE(DecodeFontRecord(EncodeFontRecord(font), decoded, &error)) << error;
    EXPECT_EQ(decoded.firstChar, 32);
    EXPECT_EQ(decoded.spacing, -1);
    EXPECT_EQ(decoded.unused, 7);
    ASSERT_EQ(decoded.glyphs.size(), 3u);
    EXPECT_EQ(decoded.glyphs[2].width, 5);
    EXPECT_EQ(decoded.glyphs[2].height, 4);
    EXPECT_EQ(decoded.image.textures, font.image.textures);
    // '!' is code 33, so its index is 33 - 32 = 1 and its cell starts at x = 1 * 8.
    EXPECT_EQ(decoded.image.PatternRect(decoded.GlyphIndex('!')), (TRect{8, 0, 8, 10}));
}

TEST(FontRecordTest, GlyphIndex) {
    TFontData font = SampleFont();
    EXPECT_EQ(font.GlyphIndex(' '), 0);
    EXPECT_EQ(font.GlyphIndex('"'), 2);
    // '#' is code 35 and would be index 3, one past the last glyph; 31 lies just below the first
    // character.
    EXPECT_EQ(font.GlyphIndex('#'), -1);
    EXPECT_EQ(font.GlyphIndex(31), -1);
    font.image.patternCount = 2;  // a glyph without a picture has no index
    EXPECT_EQ(font.GlyphIndex('"'), -1);
    font.firstChar = 250;
    // 251 - 250 = 1 is below the two pictures left, while 255 - 250 = 5 is not.
    EXPECT_EQ(font.GlyphIndex(251), 1);
    EXPECT_EQ(font.GlyphIndex(255), -1);
}

TEST(FontRecordTest, RejectsDamagedRecords) {
    const std::vector<uint8_t> good = EncodeFontRecord(SampleFont());
    TFontData font;
    // Each shorter prefix must fail, the empty one included, wherever the cut falls: in the font
    // fields, the glyph table or the image.
    for (size_t size = 0; size < good.size(); ++size) {
        EXPECT_FALSE(DecodeFontRecord(std::span(good).first(size), font)) << "truncated to " << size;
    }
    struct Case {
        const char* what;
        size_t offset;
        uint32_t value;
    };
    // Offsets are byte positions in the encoded record: first character at 0, spacing at 4, glyph
    // count at 12, then 8 bytes per glyph from 16, width before height. The image follows the
    // three glyphs at 16 + 24 = 40, and its texture width lies 1 + 4 * 5 = 21 bytes further, at
    // 61.
    const Case cases[] = {
        {"glyph table longer than the record", 12, 1000},
        {"absurd glyph count", 12, 0x7FFFFFFF},
        {"negative glyph count", 12, 0xFFFFFFFF},
        {"negative glyph width", 16, 0xFFFFFFFF},
        {"embedded image damaged", 16 + 24 + 1 + 4 * 5, 0},  // texture width 0
        // Found by fuzzing: a character code minus a first code near -2^31 overflowed.
        {"first code near the lowest int", 0, 0x80000005},
        {"negative first code", 0, 0xFFFFFFFF},
        {"first code beyond a byte", 0, 256},
        {"spacing beyond any font", 4, 0x7FFFFFFF},
        {"negative spacing beyond any font", 4, 0x80000000},
        {"glyph wider than any font's", 16, uint32_t(MaxFontMetric + 1)},
        {"glyph taller than any font's", 20, 0x7FFFFFFF},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        // Overwrites one 32-bit field, low byte first: 1000 becomes E8 03 00 00. The record keeps
        // its length, so a refusal comes from the value and not from truncation.
        for (int i = 0; i < 4; ++i) bytes[c.offset + i] = uint8_t(c.value >> (8 * i));
        std::string error;
        EXPECT_FALSE(DecodeFontRecord(bytes, font, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    // The same font object went through all the failed attempts and must still accept a good
    // record.
    EXPECT_TRUE(DecodeFontRecord(good, font));
}

}  // namespace
}  // namespace tortivane
