/*
 * Draws single characters of a colour bitmap font through cairo. The first Draw of a character
 * loads its bitmap with FreeType and copies it to a surface; later ones reuse that surface from
 * glyphs_, which owns it until the destructor. ParseEmojiWord gives the code point to draw, or 0
 * when a word holds none.
 */
#include "tools/contentbuilder/EmojiArt.h"

#include <charconv>
#include <cstring>

#include "tools/contentbuilder/ContentError.h"
#include "tools/contentbuilder/Utf8.h"

namespace tortivane::content {

TEmojiArt::TEmojiArt(TFreeTypeFaces& freeType, std::string fontPath)
    : freeType_(freeType), fontPath_(std::move(fontPath)) {}

TEmojiArt::~TEmojiArt() {
    for (auto& [character, surface] : glyphs_) cairo_surface_destroy(surface);
}

cairo_surface_t* TEmojiArt::Glyph(char32_t character) {
    const auto found = glyphs_.find(character);
    if (found != glyphs_.end()) return found->second;
    // The face is shared by path, so another user may have sized it; the strike is selected again
    // for each newly loaded glyph.
    FT_Face face = freeType_.Face(fontPath_);
    // The colour font has one bitmap strike; FreeType scales nothing, we scale with cairo.
    if (face->num_fixed_sizes < 1 || FT_Select_Size(face, 0) != 0)
        throw TContentError(fontPath_ + ": no bitmap strike");
    const FT_UInt index = FT_Get_Char_Index(face, character);
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_COLOR) != 0 ||
        face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_BGRA)
        throw TContentError(fontPath_ + ": no colour picture for U+" + std::to_string(character));
    // The glyph slot is overwritten by the next FT_Load_Glyph on this face, so the pixels must be
    // copied out.
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    const int width = static_cast<int>(bitmap.width);
    const int height = static_cast<int>(bitmap.rows);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // FreeType's BGRA is premultiplied like cairo's ARGB32 on a little-endian machine.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Copied row by row because cairo's stride and FreeType's pitch may differ.
    for (int y = 0; y < height; ++y)
        std::memcpy(data + static_cast<ptrdiff_t>(y) * stride, bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch,
                    static_cast<size_t>(width) * 4);
    cairo_surface_mark_dirty(surface);
    glyphs_.emplace(character, surface);
    return surface;
}

void TEmojiArt::Draw(cairo_t* cr, char32_t character, double cx, double cy, double size, double degrees) {
    cairo_surface_t* glyph = Glyph(character);
    const double width = cairo_image_surface_get_width(glyph);
    const double height = cairo_image_surface_get_height(glyph);
    // Height alone sets the scale: a glyph 128 tall drawn at size 32 is scaled by 0.25, and its
    // width follows.
    const double scale = size / height;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, degrees * 3.14159265358979323846 / 180.0);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, glyph, -width / 2, -height / 2);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

char32_t ParseEmojiWord(const std::string& word) {
    if (word.size() > 2 && (word[0] == 'U' || word[0] == 'u') && word[1] == '+') {
        unsigned value = 0;
        const auto [end, error] = std::from_chars(word.data() + 2, word.data() + word.size(), value, 16);
        // The whole rest must be hexadecimal: U+1F370 gives 0x1F370, U+1F3Z gives 0.
        if (error == std::errc() && end == word.data() + word.size()) return value;
        return 0;
    }
    const std::vector<char32_t> characters = DecodeUtf8(word);
    // Further code points, such as a variation selector, are dropped.
    return characters.empty() ? 0 : characters.front();
}

}  // namespace tortivane::content
