// Pictures of sweets, houses and the like from the colour emoji font, drawn at any size.
#pragma once

#include <cairo.h>

#include <map>
#include <string>

#include "tools/contentbuilder/FreeTypeFaces.h"

namespace tortivane::content {

class TEmojiArt {
public:
    TEmojiArt(TFreeTypeFaces& freeType, std::string fontPath);
    ~TEmojiArt();
    TEmojiArt(const TEmojiArt&) = delete;
    TEmojiArt& operator=(const TEmojiArt&) = delete;

    // Draws the emoji centred on (cx, cy), `size` pixels tall, turned by `degrees`.
    void Draw(cairo_t* cr, char32_t character, double cx, double cy, double size, double degrees = 0);

private:
    cairo_surface_t* Glyph(char32_t character);

    TFreeTypeFaces& freeType_;
    std::string fontPath_;
    std::map<char32_t, cairo_surface_t*> glyphs_;
};

// An emoji word: the character itself, or U+XXXX.
char32_t ParseEmojiWord(const std::string& word);

}  // namespace tortivane::content
