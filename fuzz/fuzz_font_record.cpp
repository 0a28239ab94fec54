// Font record decoder and glyph lookup.
#include <cstddef>
#include <cstdint>
#include <span>

#include "shell/formats/FontRecord.h"

// Decodes the input as a font and, when it is accepted, looks up all 256 character codes, asking
// for a rectangle only where the glyph index is not negative.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tortivane::TFontData font;
    if (!tortivane::DecodeFontRecord(std::span<const uint8_t>(data, size), font)) return 0;
    for (int ch = 0; ch < 256; ++ch) {
        const int glyph = font.GlyphIndex(static_cast<uint8_t>(ch));
        if (glyph >= 0) font.image.PatternRect(glyph);
    }
    return 0;
}
