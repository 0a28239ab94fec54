// TAsphyreFonts: bitmap fonts from font records, drawn glyph by glyph on the canvas.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "shell/formats/Archive.h"
#include "shell/formats/FontRecord.h"
#include "shell/platform/Types.h"

namespace tortivane {

class TAsphyreCanvas;

enum TFontStyle : uint32_t { fsNone = 0, fsBold = 1, fsItalic = 2, fsShadow = 4, fsEmboss = 8 };

// Inline colour tags inside a text: "{#AARRGGBB}" switches the colour for the rest of the
// text (or until the next tag), "{#}" returns to the colour the call was given. A tag's
// alpha is scaled by the call's, so a fading text fades its tagged parts too; anything
// else in braces is ordinary text.
class TAsphyreFont {
public:
    TAsphyreFont(std::string name, TFontData data);
    ~TAsphyreFont();

    const std::string& Name() const { return name_; }
    const TFontData& Data() const { return data_; }

    float scale = 1.0f;
    uint32_t style = fsNone;
    int interleave = 0;          // extra letter spacing in pixels, on top of the record's spacing
    uint8_t shadowIntensity = 128;
    TColor shadowColor = 0xFF000000;

    // Texts are single-byte Windows-1251. A character advances by (glyph width + record
    // spacing + interleave) * scale; one without a glyph draws nothing and advances like
    // a space. TextWidth is the sum of the advances, TextHeight the tallest glyph of the
    // text, CellHeight the font's pattern height, all scaled and rounded; tags count for
    // nothing. The shadow (style fsShadow) is drawn one scaled pixel down and right in
    // shadowColor at the given shadow alpha, or at shadowIntensity for the one-colour call;
    // emboss puts a light copy up-left and a dark one down-right under the text; bold
    // draws it again one scaled pixel to the right; italic leans glyph tops right by a
    // fifth of their height.
    void TextOut(TAsphyreCanvas& canvas, const std::string& text, float x, float y, TColor color);
    void TextOut(TAsphyreCanvas& canvas, const std::string& text, float x, float y, TColor top, TColor bottom,
                 uint32_t effect, uint8_t shadowAlpha);
    int TextWidth(const std::string& text) const;
    int TextHeight(const std::string& text) const;
    int CellHeight() const;

    void* Texture(void* renderer, int textureIndex);
    void ReleaseTextures();

private:
    float Advance(int glyph) const;
    // One copy of the text; the shadow and emboss copies ignore colour tags.
    void DrawPass(TAsphyreCanvas& canvas, const std::string& text, float x, float y, TColor top, TColor bottom,
                  uint32_t effect, bool honourTags);

    std::string name_;
    TFontData data_;
    void* renderer_ = nullptr;
    uint64_t generation_ = 0;  // of renderer_, see TextureCache.h
    std::vector<void*> textures_;
};

class TAsphyreFonts {
public:
    // Appends one font per font record, in archive order; stops at the first failure.
    bool LoadFromArchive(const TASDb& archive);
    void Add(std::unique_ptr<TAsphyreFont> font);
    int Count() const { return static_cast<int>(items_.size()); }
    TAsphyreFont* Item(int index) const;
    TAsphyreFont* Find(const std::string& name) const;
    void Remove(int index);
    void Clear();
    // Moves every font of `other` to the end, in its order; `other` is left empty.
    void TakeAllFrom(TAsphyreFonts& other);

private:
    std::vector<std::unique_ptr<TAsphyreFont>> items_;
};

}  // namespace tortivane
