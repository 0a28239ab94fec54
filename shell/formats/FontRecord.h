// Font records: glyph metrics plus an image record whose pattern i is character first + i.
#pragma once

#include "shell/formats/ImageRecord.h"

namespace tortivane {

// Bound of a glyph's width and height and of the spacing, either way. No real font comes
// near it; it keeps every advance and every width summed over a text far from overflow.
constexpr int MaxFontMetric = 4096;

struct TGlyphSize {
    int width = 0, height = 0;
};

struct TFontData {
    int firstChar = 32;
    int spacing = 0;   // added to every glyph's advance
    int unused = 0;
    std::vector<TGlyphSize> glyphs;
    TImageData image;

    // Glyph index of a single-byte character, or -1 when the font has no glyph for it.
    int GlyphIndex(uint8_t ch) const;
};

// Fails on a first character code outside 0 to 255 and on metrics beyond MaxFontMetric,
// so GlyphIndex and the advance sums of a text stay within int.
bool DecodeFontRecord(std::span<const uint8_t> data, TFontData& out, std::string* error = nullptr);

}  // namespace tortivane
