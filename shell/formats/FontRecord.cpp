/*
 * Decodes font records and maps characters to glyphs. DecodeFontRecord reads four integers and a
 * glyph table, then hands the remaining bytes to DecodeImageRecord for the glyph picture. It
 * builds everything in a local font and moves it to out at the end, so a failed decode leaves the
 * caller's font as it was.
 */
#include "shell/formats/FontRecord.h"

#include "shell/util/ByteReader.h"

namespace tortivane {

namespace {

constexpr size_t FontHeaderSize = 16;
constexpr size_t GlyphEntrySize = 8;

bool Fail(std::string* error, std::string message) {
    if (error != nullptr) *error = std::move(message);
    return false;
}

}  // namespace

int TFontData::GlyphIndex(uint8_t ch) const {
    const int index = int(ch) - firstChar;
    // The glyph table and the image may differ in length, so both must cover the index. With
    // firstChar 32, 'A' (65) gives 33 and needs at least 34 of each.
    if (index < 0 || index >= static_cast<int>(glyphs.size()) || index >= image.patternCount) return -1;
    return index;
}

bool DecodeFontRecord(std::span<const uint8_t> data, TFontData& out, std::string* error) {
    TByteReader reader(data);
    int32_t firstChar = 0, spacing = 0, unused = 0, glyphCount = 0;
    if (!reader.I32(firstChar) || !reader.I32(spacing) || !reader.I32(unused) || !reader.I32(glyphCount)) {
        return Fail(error, "font record header is truncated");
    }
    // The game's texts are single bytes: a first code outside them names no character.
    if (firstChar < 0 || firstChar > 255) {
        return Fail(error, "first character code " + std::to_string(firstChar) + " is not a single-byte code");
    }
    if (spacing < -MaxFontMetric || spacing > MaxFontMetric) {
        return Fail(error, "spacing " + std::to_string(spacing) + " is beyond " + std::to_string(MaxFontMetric));
    }
    if (glyphCount < 0) return Fail(error, "glyph count " + std::to_string(glyphCount) + " is negative");
    // Dividing the bytes left avoids an overflowing product and limits the resize below to what
    // the record can hold: 20 bytes left allow 2 glyphs.
    if (uint64_t(glyphCount) > reader.Remaining() / GlyphEntrySize) {
        return Fail(error, "glyph table of " + std::to_string(glyphCount) + " glyphs is truncated");
    }

    TFontData font;
    font.firstChar = firstChar;
    font.spacing = spacing;
    font.unused = unused;
    font.glyphs.resize(static_cast<size_t>(glyphCount));
    for (TGlyphSize& glyph : font.glyphs) {
        int32_t width = 0, height = 0;
        // The table size check above guarantees these reads, so their results are not tested.
        reader.I32(width);
        reader.I32(height);
        if (width < 0 || height < 0 || width > MaxFontMetric || height > MaxFontMetric) {
            return Fail(error, "glyph size " + std::to_string(width) + " x " + std::to_string(height) +
                                   " is not within 0 to " + std::to_string(MaxFontMetric));
        }
        glyph = {width, height};
    }

    std::string imageError;
    if (!DecodeImageRecord(data.subspan(FontHeaderSize + GlyphEntrySize * font.glyphs.size()), font.image, &imageError)) {
        return Fail(error, "font image: " + imageError);
    }
    out = std::move(font);
    return true;
}

}  // namespace tortivane
