// Bakes a bitmap font record from TrueType faces: the Windows-1251 codes 32..255, white
// glyphs in an alpha-only atlas, each glyph at the top-left of its cell.
#pragma once

#include <string>

#include "shell/formats/FontRecord.h"
#include "tools/contentbuilder/FreeTypeFaces.h"

namespace tortivane::content {

constexpr int FontFirstChar = 32;
constexpr int FontGlyphCount = 224;

struct TFontSpec {
    std::string name;
    std::string facePath;
    std::string fallbackPath;  // empty: no fallback
    int pixelSize = 0;
    int spacing = 0;
};

// Throws TContentError when a character is in neither face.
TFontData BakeFont(TFreeTypeFaces& faces, const TFontSpec& spec);

// Codes without a character of their own (DEL, and 0x98, unassigned in Windows-1251): an
// empty glyph of width 0.
bool IsEmptyGlyphCode(int code);

}  // namespace tortivane::content
