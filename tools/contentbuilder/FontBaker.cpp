#include "tools/contentbuilder/FontBaker.h"

#include <algorithm>
#include <cmath>

#include "shell/util/Cp1251.h"
#include "tools/contentbuilder/ContentError.h"
#include "tools/contentbuilder/Utf8.h"

namespace tortivane::content {

namespace {

constexpr int MaxTextureSide = 2048;
constexpr char32_t SoftHyphen = 0x00AD;

struct TBakedGlyph {
    int advance = 0;
    int left = 0, top = 0;  // bitmap origin relative to the pen on the baseline
    int width = 0, rows = 0;
    std::vector<uint8_t> coverage;  // width * rows
};

char32_t UnicodeOf(int code) {
    const std::vector<char32_t> decoded = DecodeUtf8(Cp1251ToUtf8(std::string(1, static_cast<char>(code))));
    return decoded.size() == 1 ? decoded[0] : 0;
}

void SetPixelSize(FT_Face face, int pixelSize, const std::string& path) {
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0)
        throw TContentError(path + ": cannot size the face to " + std::to_string(pixelSize) + " px");
}

TBakedGlyph RenderGlyph(FT_Face face, FT_UInt glyphIndex, const std::string& path) {
    if (FT_Load_Glyph(face, glyphIndex, FT_LOAD_TARGET_LIGHT) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
        throw TContentError(path + ": cannot render glyph " + std::to_string(glyphIndex));
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    TBakedGlyph glyph;
    glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.rows = static_cast<int>(bitmap.rows);
    glyph.coverage.resize(static_cast<size_t>(glyph.width) * glyph.rows);
    for (int y = 0; y < glyph.rows; ++y) {
        const uint8_t* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
        std::copy(row, row + glyph.width, glyph.coverage.begin() + static_cast<ptrdiff_t>(y) * glyph.width);
    }
    return glyph;
}

// Renders a character from the main face, or from the fallback when the main face lacks it.
TBakedGlyph RenderCharacter(FT_Face main, FT_Face fallback, char32_t character, const TFontSpec& spec) {
    if (const FT_UInt index = FT_Get_Char_Index(main, character)) return RenderGlyph(main, index, spec.facePath);
    if (fallback) {
        if (const FT_UInt index = FT_Get_Char_Index(fallback, character))
            return RenderGlyph(fallback, index, spec.fallbackPath);
    }
    throw TContentError("font " + spec.name + ": no face has character U+" + std::to_string(character));
}

TBakedGlyph BakeCode(FT_Face main, FT_Face fallback, int code, const TFontSpec& spec) {
    if (IsEmptyGlyphCode(code)) return {};
    const char32_t character = UnicodeOf(code);
    if (character == 0) throw TContentError("font " + spec.name + ": code " + std::to_string(code) + " has no character");
    TBakedGlyph glyph = RenderCharacter(main, fallback, character, spec);
    // Text is never hyphenated at run time, so a soft hyphen shows as the hyphen it stands for.
    if (character == SoftHyphen && glyph.advance <= 0) glyph = RenderCharacter(main, fallback, U'-', spec);
    return glyph;
}

}  // namespace

bool IsEmptyGlyphCode(int code) { return code == 0x7F || code == 0x98; }

TFontData BakeFont(TFreeTypeFaces& faces, const TFontSpec& spec) {
    FT_Face main = faces.Face(spec.facePath);
    SetPixelSize(main, spec.pixelSize, spec.facePath);
    FT_Face fallback = nullptr;
    if (!spec.fallbackPath.empty()) {
        fallback = faces.Face(spec.fallbackPath);
        SetPixelSize(fallback, spec.pixelSize, spec.fallbackPath);
    }

    std::vector<TBakedGlyph> glyphs;
    glyphs.reserve(FontGlyphCount);
    for (int i = 0; i < FontGlyphCount; ++i) glyphs.push_back(BakeCode(main, fallback, FontFirstChar + i, spec));

    // The cell holds every glyph whole: the face's ascent and descent, widened by any
    // accent or descender that reaches past them, so all baselines sit at the same y.
    int ascent = static_cast<int>((main->size->metrics.ascender + 63) >> 6);
    int descent = static_cast<int>((-main->size->metrics.descender + 63) >> 6);
    int cellWidth = 1;
    for (const TBakedGlyph& glyph : glyphs) {
        if (glyph.rows > 0) {
            ascent = std::max(ascent, glyph.top);
            descent = std::max(descent, glyph.rows - glyph.top);
        }
        cellWidth = std::max({cellWidth, glyph.advance, glyph.width});
    }
    const int cellHeight = ascent + descent;
    if (cellWidth > MaxTextureSide || cellHeight > MaxTextureSide)
        throw TContentError("font " + spec.name + ": glyph cell too large");

    const int columns = std::min(16, MaxTextureSide / cellWidth);
    const int rows = std::min((FontGlyphCount + columns - 1) / columns, MaxTextureSide / cellHeight);
    const int perTexture = columns * rows;
    const int textureCount = (FontGlyphCount + perTexture - 1) / perTexture;

    TFontData font;
    font.firstChar = FontFirstChar;
    font.spacing = spec.spacing;
    TImageData& image = font.image;
    image.format = TPixelFormat::A8;
    image.patternWidth = image.visibleWidth = cellWidth;
    image.patternHeight = image.visibleHeight = cellHeight;
    image.patternCount = FontGlyphCount;
    image.textureWidth = columns * cellWidth;
    image.textureHeight = rows * cellHeight;
    const size_t texturePixels = static_cast<size_t>(image.textureWidth) * image.textureHeight;
    image.textures.assign(textureCount, std::vector<uint32_t>(texturePixels, 0x00FFFFFFu));

    for (int i = 0; i < FontGlyphCount; ++i) {
        const TBakedGlyph& glyph = glyphs[i];
        // Ink left of the pen or past the advance is moved inside the advance where it
        // fits; a glyph wider than its advance is drawn wider, since only the advance
        // of a glyph is drawn and the rest would be cut off.
        const int x = glyph.width <= glyph.advance ? std::clamp(glyph.left, 0, glyph.advance - glyph.width) : 0;
        font.glyphs.push_back({std::max(glyph.advance, x + glyph.width), cellHeight});
        std::vector<uint32_t>& texture = image.textures[i / perTexture];
        const int slot = i % perTexture;
        const int cellX = (slot % columns) * cellWidth;
        const int cellY = (slot / columns) * cellHeight;
        const int y = ascent - glyph.top;
        for (int row = 0; row < glyph.rows; ++row) {
            for (int column = 0; column < glyph.width; ++column) {
                const uint8_t alpha = glyph.coverage[static_cast<size_t>(row) * glyph.width + column];
                const size_t at = static_cast<size_t>(cellY + y + row) * image.textureWidth + cellX + x + column;
                texture[at] = (static_cast<uint32_t>(alpha) << 24) | 0x00FFFFFFu;
            }
        }
    }
    return font;
}

}  // namespace tortivane::content
