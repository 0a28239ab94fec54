/*
 * Measures and draws single-byte text with bitmap fonts, and keeps the list that owns those fonts.
 * Measuring and drawing share one walk over the text, which separates colour tags from characters,
 * and one advance rule, so widths agree with what is drawn. A draw call becomes several passes
 * over the same text, shadow and emboss first, and each pass places one textured quad per glyph.
 * Textures are fetched for the canvas's current renderer while drawing and released when the font
 * is destroyed.
 */
#include "shell/platform/Fonts.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "shell/platform/AsciiCase.h"
#include "shell/platform/Canvas.h"
#include "shell/platform/TextureCache.h"

namespace tortivane {
namespace {

constexpr uint8_t SpaceChar = 32;
constexpr float ItalicSlant = 0.2f;  // top edge shifted right by this part of the height

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Length of the colour tag at `pos`, 0 when there is none. "{#}" sets `reset`, a full
// tag sets `color`.
size_t ColorTagAt(const std::string& text, size_t pos, TColor& color, bool& reset) {
    // compare stops at the end of the text, so a lone "{" in last place simply fails to match.
    if (text.compare(pos, 2, "{#") != 0) return 0;
    if (pos + 2 < text.size() && text[pos + 2] == '}') {
        reset = true;
        return 3;
    }
    constexpr size_t tagLength = 2 + 8 + 1;
    // Too short a rest or a missing "}" makes this ordinary text; the size test comes first, so
    // the index stays inside the string.
    if (pos + tagLength > text.size() || text[pos + tagLength - 1] != '}') return 0;
    TColor value = 0;
    for (size_t i = pos + 2; i < pos + 10; ++i) {
        const int digit = HexDigit(text[i]);
        // Returns before color is written, so a malformed tag leaves the caller's values alone.
        if (digit < 0) return 0;
        // Each digit pushes the earlier ones up four bits: "{#80FF0000}" gives 0x80FF0000, alpha
        // in the top byte.
        value = value << 4 | TColor(digit);
    }
    color = value;
    reset = false;
    return tagLength;
}

// A tag's colour keeps the alpha of the colour it replaces in proportion, so that
// fading a tagged text fades all of it.
TColor TagColorOver(TColor tag, TColor base) {
    // Adding 127 rounds the division to nearest: a tag alpha of 128 over a base alpha of 128 gives
    // (16384 + 127) / 255 = 64, and a base of 255 leaves the tag's alpha as it is.
    const uint32_t alpha = ((tag >> 24) * (base >> 24) + 127) / 255;
    return WithAlpha(tag, uint8_t(alpha));
}

// A character without a glyph takes the space's place.
int DrawnGlyph(const TFontData& font, uint8_t ch) {
    const int glyph = font.GlyphIndex(ch);
    // Still negative when the font has no space glyph either, so callers test the index before
    // using it.
    return glyph >= 0 ? glyph : font.GlyphIndex(SpaceChar);
}

// Calls visit(glyph, isTag, reset, tagColor) for every character and every colour tag.
template <typename Visit>
void ForEachChar(const TFontData& font, const std::string& text, Visit&& visit) {
    for (size_t pos = 0; pos < text.size();) {
        TColor tagColor = 0;
        bool reset = false;
        // A recognised tag is skipped whole; a malformed one returns 0 and its characters are
        // visited one by one, braces included.
        if (const size_t tag = ColorTagAt(text, pos, tagColor, reset); tag > 0) {
            visit(-1, true, reset, tagColor);
            pos += tag;
            continue;
        }
        visit(DrawnGlyph(font, uint8_t(text[pos])), false, false, TColor(0));
        ++pos;
    }
}

}  // namespace

TAsphyreFont::TAsphyreFont(std::string name, TFontData data) : name_(std::move(name)), data_(std::move(data)) {}

TAsphyreFont::~TAsphyreFont() { ReleaseTextures(); }

void* TAsphyreFont::Texture(void* renderer, int textureIndex) {
    return CachedTexture({renderer_, generation_, textures_}, data_.image, renderer, textureIndex);
}

void TAsphyreFont::ReleaseTextures() { ReleaseCachedTextures({renderer_, generation_, textures_}); }

float TAsphyreFont::Advance(int glyph) const {
    // Without even a space glyph the width counts as 0, but the spacing still applies. A glyph 7
    // wide with spacing 1, interleave 0 and scale 2 advances (7 + 1 + 0) * 2 = 16.
    const int width = glyph >= 0 ? data_.glyphs[glyph].width : 0;
    return float(width + data_.spacing + interleave) * scale;
}

int TAsphyreFont::TextWidth(const std::string& text) const {
    float width = 0;
    ForEachChar(data_, text, [&](int glyph, bool isTag, bool, TColor) {
        if (!isTag) width += Advance(glyph);
    });
    // Negative spacing can pull the sum below zero, which is reported as 0. Rounding happens once,
    // on the total, so fractions from a scaled font don't build up per character.
    return int(std::nearbyint(std::max(width, 0.0f)));
}

int TAsphyreFont::TextHeight(const std::string& text) const {
    int height = 0;
    ForEachChar(data_, text, [&](int glyph, bool isTag, bool, TColor) {
        // A character without a glyph counts with the height of the space glyph that stands in for
        // it.
        if (!isTag && glyph >= 0) height = std::max(height, data_.glyphs[glyph].height);
    });
    return int(std::nearbyint(float(height) * scale));
}

int TAsphyreFont::CellHeight() const { return int(std::nearbyint(float(data_.image.patternHeight) * scale)); }

void TAsphyreFont::TextOut(TAsphyreCanvas& canvas, const std::string& text, float x, float y, TColor color) {
    TextOut(canvas, text, x, y, color, color, fxBlend, shadowIntensity);
}

void TAsphyreFont::TextOut(TAsphyreCanvas& canvas, const std::string& text, float x, float y, TColor top,
                           TColor bottom, uint32_t effect, uint8_t shadowAlpha) {
    if (canvas.Renderer() == nullptr || text.empty()) return;
    const float offset = scale;  // one pixel of the font's own size
    if ((style & fsShadow) != 0 && shadowAlpha > 0) {
        // The shadow's strength is the product of both alphas: shadowAlpha 128 with an opaque
        // shadowColor gives (32640 + 127) / 255 = 128. The text's own alpha plays no part here.
        const TColor shadow = WithAlpha(shadowColor, uint8_t((uint32_t(shadowAlpha) * (shadowColor >> 24) + 127) / 255));
        DrawPass(canvas, text, x + offset, y + offset, shadow, shadow, effect, false);
    }
    if ((style & fsEmboss) != 0) {
        // Both emboss copies take half the top colour's alpha, so they fade with the text: 255
        // gives 127.
        const uint8_t alpha = uint8_t((top >> 24) / 2);
        DrawPass(canvas, text, x - offset, y - offset, WithAlpha(0xFFFFFF, alpha), WithAlpha(0xFFFFFF, alpha), effect,
                 false);
        DrawPass(canvas, text, x + offset, y + offset, WithAlpha(0, alpha), WithAlpha(0, alpha), effect, false);
    }
    // The main copy comes after shadow and emboss so that it covers them.
    DrawPass(canvas, text, x, y, top, bottom, effect, true);
    // Honours tags as well, so both copies of a glyph have the same colour. TextWidth doesn't
    // count this extra pixel.
    if ((style & fsBold) != 0) DrawPass(canvas, text, x + offset, y, top, bottom, effect, true);
}

void TAsphyreFont::DrawPass(TAsphyreCanvas& canvas, const std::string& text, float x, float y, TColor top,
                            TColor bottom, uint32_t effect, bool honourTags) {
    const TImageData& image = data_.image;
    const bool italic = (style & fsItalic) != 0;
    TColor currentTop = top, currentBottom = bottom;
    float pen = x;
    ForEachChar(data_, text, [&](int glyph, bool isTag, bool reset, TColor tagColor) {
        if (isTag) {
            if (!honourTags) return;
            // The alpha is scaled against the call's colours, not the current ones, so successive
            // tags don't fade each other. A tag replaces both ends of a vertical gradient with its
            // own colour; only their alphas may still differ.
            currentTop = reset ? top : TagColorOver(tagColor, top);
            currentBottom = reset ? bottom : TagColorOver(tagColor, bottom);
            return;
        }
        if (glyph >= 0) {
            const TGlyphSize size = data_.glyphs[glyph];
            const TRect cell = image.PatternRect(glyph);
            // The glyph's size is cut to its pattern cell so that no neighbouring cell is drawn;
            // the advance still uses the full glyph width.
            const TRect source{cell.left, cell.top, std::min(size.width, cell.width), std::min(size.height, cell.height)};
            if (source.width > 0 && source.height > 0) {
                const float w = float(source.width) * scale, h = float(source.height) * scale;
                const float slant = italic ? h * ItalicSlant : 0.0f;
                // Corners run clockwise from the top left, and the colours below follow the same
                // order. Only the two top corners get the slant, so the baseline stays in place.
                const TQuad quad{TPoint2{pen + slant, y}, TPoint2{pen + w + slant, y}, TPoint2{pen + w, y + h},
                                 TPoint2{pen, y + h}};
                const TColor4 colors{currentTop, currentTop, currentBottom, currentBottom};
                const int textureIndex = image.PatternTexture(glyph);
                // The canvas gets the first chance to draw from the image data; a texture is asked
                // for only when it declines.
                if (!canvas.DrawOnOwnSurface(image, textureIndex, source, quad, colors, effect)) {
                    canvas.TexMapRect(Texture(canvas.Renderer(), textureIndex), image.textureWidth,
                                      image.textureHeight, source, quad, colors, effect);
                }
            }
        }
        // Glyphs that draw nothing still move the pen.
        pen += Advance(glyph);
    });
}

bool TAsphyreFonts::LoadFromArchive(const TASDb& archive) {
    if (!archive.IsOpen()) return false;
    std::vector<uint8_t> bytes;
    for (int i = 0; i < archive.RecordCount(); ++i) {
        const TRecordInfo& record = archive.Record(i);
        if (record.type != RecordTypeFont) continue;
        TFontData data;
        // Fonts added before a failing record stay in the list.
        if (!archive.ReadRecordAt(i, bytes) || !DecodeFontRecord(bytes, data)) return false;
        Add(std::make_unique<TAsphyreFont>(record.name, std::move(data)));
    }
    return true;
}

void TAsphyreFonts::Add(std::unique_ptr<TAsphyreFont> font) {
    if (font != nullptr) items_.push_back(std::move(font));
}

TAsphyreFont* TAsphyreFonts::Item(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return items_[index].get();
}

TAsphyreFont* TAsphyreFonts::Find(const std::string& name) const {
    for (const auto& font : items_) {
        // With duplicate names the earliest font wins.
        if (EqualsIgnoringAsciiCase(font->Name(), name)) return font.get();
    }
    return nullptr;
}

void TAsphyreFonts::Remove(int index) {
    // Destroys the font and moves later ones down by one index.
    if (index >= 0 && index < Count()) items_.erase(items_.begin() + index);
}

void TAsphyreFonts::Clear() { items_.clear(); }

void TAsphyreFonts::TakeAllFrom(TAsphyreFonts& other) {
    for (auto& font : other.items_) items_.push_back(std::move(font));
    // The moved-from entries are null pointers, so they must go.
    other.items_.clear();
}

}  // namespace tortivane
