/*
 * Checks the image record codec from single pixels up to whole records: widening raw pixels to
 * 32-bit ARGB and narrowing them back, the layout of patterns within textures, and the refusal of
 * bad headers and short data. Most tests build a header and textures, encode them and decode the
 * bytes again. Records the encoder wouldn't produce from such input are made by patching its
 * bytes.
 */
#include <gtest/gtest.h>

#include <climits>

#include "shell/formats/ArchiveWriter.h"
#include "shell/formats/ImageRecord.h"

namespace tortivane {
namespace {

using Bytes = std::vector<uint8_t>;
using Textures = std::vector<std::vector<uint32_t>>;

// Sizes left at 0 are filled in by the decoder from the texture size, and a pattern count of 0
// from the number of patterns that fit, so a test names only the fields it is about.
TImageHeader Header(TPixelFormat format, int32_t textureWidth, int32_t textureHeight, int32_t patternWidth = 0,
                    int32_t patternHeight = 0, int32_t visibleWidth = 0, int32_t visibleHeight = 0,
                    int32_t patternCount = 0) {
    TImageHeader h;
    h.format = format;
    h.textureWidth = textureWidth;
    h.textureHeight = textureHeight;
    h.patternWidth = patternWidth;
    h.patternHeight = patternHeight;
    h.visibleWidth = visibleWidth;
    h.visibleHeight = visibleHeight;
    h.patternCount = patternCount;
    return h;
}

// Opaque black pixels, for tests where only the geometry or the amount of data matters.
Textures Blank(int count, int width, int height) {
    return Textures(size_t(count), std::vector<uint32_t>(size_t(width) * size_t(height), 0xFF000000u));
}

// EXPECT_TRUE doesn't stop the test, so after a failure the caller gets whatever image is left,
// possibly one without textures.
TImageData Decode(const Bytes& bytes) {
    TImageData image;
    std::string error;
    EXPECT_TRUE(DecodeImageRecord(bytes, image, &error)) << error;
    return image;
}

TEST(ImageRecordTest, WidensEveryPixelFormat) {
    struct Case {
        TPixelFormat format;
        uint32_t raw;
        uint32_t argb;
    };
    // Each field is scaled to 0..255 and rounded: green 32 of 63 is 129.5 and gives 130 (0x82),
    // blue 1 of 31 is 8.2 and gives 8. Formats with X ignore their spare bits and come out opaque,
    // so 0x7F123456 becomes 0xFF123456. A8 has no colour and comes out white. In A2R2G2B2, 0xE4 is
    // the fields 3, 2, 1, 0, which widen to FF, AA, 55, 00.
    const Case cases[] = {
        {TPixelFormat::B3G3R2, 0xFF, 0xFFFFFFFF},
        {TPixelFormat::B3G3R2, 0x07, 0xFF0000FF},
        {TPixelFormat::B3G3R2, 0x20, 0xFF009200},  // green 4 of 7
        {TPixelFormat::B3G3R2, 0x40, 0xFF550000},  // red 1 of 3
        {TPixelFormat::R5G6B5, 0xF800, 0xFFFF0000},
        {TPixelFormat::R5G6B5, 0x0400, 0xFF008200},  // green 32 of 63
        {TPixelFormat::R5G6B5, 0x0001, 0xFF000008},
        {TPixelFormat::X8R8G8B8, 0x00123456, 0xFF123456},
        {TPixelFormat::X8R8G8B8, 0x7F123456, 0xFF123456},
        {TPixelFormat::X1R5G5B5, 0x7C00, 0xFFFF0000},
        {TPixelFormat::X1R5G5B5, 0x8000, 0xFF000000},
        {TPixelFormat::X4R4G4B4, 0x0800, 0xFF880000},  // 8 of 15 is 136
        {TPixelFormat::X4R4G4B4, 0x000F, 0xFF0000FF},
        {TPixelFormat::A8R8G8B8, 0x80123456, 0x80123456},
        {TPixelFormat::A8R8G8B8, 0x00000000, 0x00000000},
        {TPixelFormat::A1R5G5B5, 0x8000, 0xFF000000},
        {TPixelFormat::A1R5G5B5, 0x7FFF, 0x00FFFFFF},
        {TPixelFormat::A1R5G5B5, 0x001F, 0x000000FF},  // 31 of 31 is 255
        {TPixelFormat::A4R4G4B4, 0x1234, 0x11223344},
        {TPixelFormat::A4R4G4B4, 0xF00F, 0xFF0000FF},
        {TPixelFormat::A8R3G3B2, 0x80FF, 0x80FFFFFF},
        {TPixelFormat::A8R3G3B2, 0x0001, 0x00000024},
        {TPixelFormat::A2R2G2B2, 0xE4, 0xFFAA5500},
        {TPixelFormat::A2R2G2B2, 0x00, 0x00000000},
        {TPixelFormat::A8, 0x00, 0x00FFFFFF},
        {TPixelFormat::A8, 0x80, 0x80FFFFFF},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WidenPixel(c.format, c.raw), c.argb) << "format " << int(c.format) << " raw " << std::hex << c.raw;
        // The decoder's bulk path must agree with the single-pixel one.
        const int bytes = PixelFormatInfo(c.format).bytes;
        // Encodes a header without textures, then sets the low byte of the texture count and
        // appends the raw pixel, low byte first. Going through the encoder would narrow the pixel
        // and lose its spare bits, so the decoder would never meet a value such as 0x7F123456.
        Bytes record = EncodeImageRecord(Header(c.format, 1, 1), {});
        record[ImageHeaderSize - 4] = 1;  // one texture, pixel written by hand
        for (int i = 0; i < bytes; ++i) record.push_back(uint8_t(c.raw >> (8 * i)));
        EXPECT_EQ(Decode(record).textures.at(0).at(0), c.argb) << "decoded format " << int(c.format);
    }
}

TEST(ImageRecordTest, NarrowingInvertsWidening) {
    for (int code = 0; code < PixelFormatCount; ++code) {
        const TPixelFormat format = static_cast<TPixelFormat>(code);
        const TPixelFormatInfo& info = PixelFormatInfo(format);
        const int usedBits = info.blueBits + info.greenBits + info.redBits + info.alphaBits;
        // Spare bits can't survive widening, so only the used low bits are compared: 24 bits give
        // the mask 0xFFFFFF. The 32-bit case is separate because shifting a 32-bit value by 32 is
        // undefined.
        const uint32_t usedMask = usedBits == 32 ? 0xFFFFFFFFu : (1u << usedBits) - 1;
        // Formats of one or two bytes are tried with all their raw values. For four bytes that
        // would take too long, so the step is 0x252525, which changes the low three bytes each
        // time and leaves about 1765 values.
        const uint32_t step = info.bytes == 4 ? 0x00010101u * 37 : 1;
        const uint64_t limit = info.bytes == 4 ? 0xFFFFFFFFull : (1ull << (8 * info.bytes));
        // The counter has 64 bits because the last step for four-byte formats goes past 2^32. A
        // 32-bit counter would wrap round and the loop would not end.
        for (uint64_t raw = 0; raw < limit; raw += step) {
            const uint32_t r = uint32_t(raw);
            ASSERT_EQ(NarrowPixel(format, WidenPixel(format, r)), r & usedMask) << "format " << code << " raw " << r;
        }
    }
    // Between two levels the nearest one is chosen.
    EXPECT_EQ(NarrowPixel(TPixelFormat::X4R4G4B4, 0xFF800000), 0x0800u);  // 128 is nearer 136 than 119
    EXPECT_EQ(NarrowPixel(TPixelFormat::X4R4G4B4, 0xFF7F0000), 0x0700u);  // 127 is nearer 119 than 136
    // A8 keeps the alpha byte 0x40 and drops the colour.
    EXPECT_EQ(NarrowPixel(TPixelFormat::A8, 0x40123456), 0x40u);
}

TEST(ImageRecordTest, RoundTripsEveryPixelFormat) {
    for (int code = 0; code < PixelFormatCount; ++code) {
        SCOPED_TRACE("format " + std::to_string(code));
        const TPixelFormat format = static_cast<TPixelFormat>(code);
        Textures textures(2, std::vector<uint32_t>(6 * 4));
        // Gives each format its own start value. The sequence is the same on every run, so a
        // failure can be repeated, and the unsigned arithmetic wraps without harm.
        uint32_t raw = 0x9E3779B9u * uint32_t(code + 1);
        for (auto& texture : textures) {
            for (uint32_t& pixel : texture) {
                // Arbitrary ARGB values would be rounded by the encoder and come back changed.
                pixel = WidenPixel(format, raw);  // values the format can hold exactly
                raw = raw * 1664525u + 1013904223u;
            }
        }
        // A 6 x 4 texture holds 2 x 2 patterns of 3 x 2, so two textures give the derived count of
        // 8.
        const TImageData image = Decode(EncodeImageRecord(Header(format, 6, 4, 3, 2, 3, 2), textures));
        EXPECT_EQ(image.format, format);
        EXPECT_EQ(image.textures, textures);
        EXPECT_EQ(image.patternCount, 8);
    }
}

TEST(ImageRecordTest, PatternGeometry) {
    // 100 x 64 textures of 32 x 32 cells: 3 per row (4 px left over), 2 rows, 6 per texture.
    const Bytes bytes = EncodeImageRecord(Header(TPixelFormat::A8R8G8B8, 100, 64, 32, 32, 20, 30), Blank(2, 100, 64));
    const TImageData image = Decode(bytes);
    EXPECT_EQ(image.PatternsPerTexture(), 6);
    EXPECT_EQ(image.patternCount, 12);
    struct Case {
        int pattern;
        int texture;
        TRect rect;
    };
    // The visible 20 x 30 part is centred in its 32 x 32 cell, at an offset of (32 - 20) / 2 = 6
    // and (32 - 30) / 2 = 1. Pattern 7 is number 7 - 6 = 1 in the second texture, so its x is 32 +
    // 6 = 38. Patterns out of range are clamped: -3 acts as 0 and 99 as 11.
    const Case cases[] = {
        {0, 0, {6, 1, 20, 30}},   {2, 0, {70, 1, 20, 30}},  {5, 0, {70, 33, 20, 30}}, {7, 1, {38, 1, 20, 30}},
        {11, 1, {70, 33, 20, 30}}, {-3, 0, {6, 1, 20, 30}}, {99, 1, {70, 33, 20, 30}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(image.PatternTexture(c.pattern), c.texture) << "pattern " << c.pattern;
        EXPECT_EQ(image.PatternRect(c.pattern), c.rect) << "pattern " << c.pattern;
    }

    // A declared count below the total limits the clamping.
    const TImageData eight =
        Decode(EncodeImageRecord(Header(TPixelFormat::A8R8G8B8, 100, 64, 32, 32, 20, 30, 8), Blank(2, 100, 64)));
    EXPECT_EQ(eight.patternCount, 8);
    // With 8 declared patterns the last is 7, so 99 lands on the second cell of the second
    // texture, though the textures have room for 12.
    EXPECT_EQ(eight.ClampPattern(99), 7);
    EXPECT_EQ(eight.PatternTexture(99), 1);
    EXPECT_EQ(eight.PatternRect(99), (TRect{38, 1, 20, 30}));
}

TEST(ImageRecordTest, SizesOfZeroOrLessTakeTheTextureSize) {
    // Negative sizes count as unset just like 0, down to the lowest int.
    for (const int32_t unset : {0, -1, INT_MIN}) {
        const TImageData image =
            Decode(EncodeImageRecord(Header(TPixelFormat::A8, 40, 24, unset, unset, unset, unset, unset), Blank(3, 40, 24)));
        EXPECT_EQ(image.patternWidth, 40);
        EXPECT_EQ(image.patternHeight, 24);
        EXPECT_EQ(image.visibleWidth, 40);
        EXPECT_EQ(image.visibleHeight, 24);
        EXPECT_EQ(image.patternCount, 3) << "one pattern in each of 3 textures";
        EXPECT_EQ(image.PatternTexture(2), 2);
        EXPECT_EQ(image.PatternRect(2), (TRect{0, 0, 40, 24}));
    }
}

TEST(ImageRecordTest, RejectsInvalidRecords) {
    struct Case {
        const char* what;
        TImageHeader header;
        Textures textures;
        const char* reason;  // part of the message
    };
    // Relies on the encoder writing header and pixels as given, even when they disagree. For the
    // missing pixels, 8 x 8 at two bytes needs 128 bytes and 63 pixels supply 126. In the last row
    // each texture holds 32768 * 32768 = 2^30 patterns, which an int can count, but two textures
    // make 2^31, one more than it can.
    const Case cases[] = {
        {"pattern wider than the texture", Header(TPixelFormat::A8, 8, 8, 9, 8), Blank(1, 8, 8), "larger than texture"},
        {"pattern taller than the texture", Header(TPixelFormat::A8, 8, 8, 8, 9), Blank(1, 8, 8), "larger than texture"},
        {"visible larger than the pattern", Header(TPixelFormat::A8, 8, 8, 4, 4, 5, 4), Blank(1, 8, 8),
         "larger than pattern"},
        {"zero texture width", Header(TPixelFormat::A8, 0, 8), Blank(1, 8, 8), "not positive"},
        {"negative texture height", Header(TPixelFormat::A8, 8, -8), Blank(1, 8, 8), "not positive"},
        {"no textures", Header(TPixelFormat::A8, 8, 8), {}, "texture count 0"},
        {"unknown pixel format", Header(static_cast<TPixelFormat>(11), 1, 1), Blank(1, 1, 1), "pixel format 11"},
        {"more patterns than the textures hold", Header(TPixelFormat::A8, 8, 8, 4, 4, 4, 4, 5), Blank(1, 8, 8),
         "exceeds the 4 patterns"},
        {"pixels missing", Header(TPixelFormat::R5G6B5, 8, 8), Textures{std::vector<uint32_t>(63)}, "truncated"},
        {"huge texture", Header(TPixelFormat::A8R8G8B8, INT_MAX, INT_MAX), Blank(1, 4, 4), "truncated"},
        // Found by fuzzing: patterns per row times rows overflowed int before any check.
        {"more patterns in a texture than an int counts", Header(TPixelFormat::A8, 4453405, 93839621, 1, 1, 1, 1),
         Blank(1, 4, 4), "too many patterns"},
        {"more patterns in all textures than an int counts", Header(TPixelFormat::A8, 65536, 65536, 2, 2, 1, 1),
         Blank(2, 4, 4), "too many patterns"},
    };
    for (const Case& c : cases) {
        TImageData image;
        // A marker that no case would produce, to show that a failed decode leaves the caller's
        // image as it was.
        image.patternCount = 77;
        std::string error;
        EXPECT_FALSE(DecodeImageRecord(EncodeImageRecord(c.header, c.textures), image, &error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(image.patternCount, 77) << "output untouched on failure: " << c.what;
    }

    Bytes absurdCount = EncodeImageRecord(Header(TPixelFormat::A8, 4, 4), Blank(1, 4, 4));
    // Writes FF FF FF 7F over the texture count, which is 0x7FFFFFFF textures in a record that has
    // data for one.
    for (int i = 0; i < 4; ++i) absurdCount[ImageHeaderSize - 4 + i] = i == 3 ? 0x7F : 0xFF;
    TImageData image;
    EXPECT_FALSE(DecodeImageRecord(absurdCount, image));

    const Bytes good = EncodeImageRecord(Header(TPixelFormat::A8, 4, 4), Blank(1, 4, 4));
    // No proper prefix may decode, from the empty one to the record that lacks only its last byte.
    for (size_t size = 0; size < good.size(); ++size) {
        EXPECT_FALSE(DecodeImageRecord(std::span(good).first(size), image)) << "truncated to " << size;
    }
}

TEST(ImageRecordTest, ReportsTheBytesUsedAndReadsAlpha) {
    Textures textures = Blank(1, 3, 2);
    // Pixels are stored row by row, so this is x = 2, y = 1 in a texture 3 wide.
    textures[0][1 * 3 + 2] = 0x7F00FF00;
    Bytes bytes = EncodeImageRecord(Header(TPixelFormat::A4R4G4B4, 3, 2), textures);
    const size_t recordSize = bytes.size();
    // Bytes after the record are not an error. The count of bytes used lets a caller find where
    // the next data starts.
    bytes.insert(bytes.end(), {1, 2, 3});
    TImageData image;
    size_t consumed = 0;
    ASSERT_TRUE(DecodeImageRecord(bytes, image, nullptr, &consumed));
    EXPECT_EQ(consumed, recordSize);
    EXPECT_EQ(recordSize, ImageHeaderSize + 3 * 2 * 2);
    // 127 * 15 / 255 is 7.47, so the stored level is 7, which widens to 7 * 17 = 119 (0x77).
    EXPECT_EQ(image.AlphaAt(2, 1), 0x77);  // 0x7F narrows to 7 of 15
    EXPECT_EQ(image.AlphaAt(0, 0), 0xFF);
    // Positions outside the texture read as transparent. Without that check, x = 3 in row 1 would
    // be index 6 of 6 pixels, and x = -1 would lie before the first.
    EXPECT_EQ(image.AlphaAt(3, 1), 0);
    EXPECT_EQ(image.AlphaAt(-1, 0), 0);
}

}  // namespace
}  // namespace tortivane
