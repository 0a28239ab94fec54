// What every GUI class shares: the tagged value that properties travel in, the property
// kinds, rectangles and points of the 800 x 600 GUI space, the font and fill records, and
// the process-wide drawing environment the controls use.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "shell/input/KeySets.h"
#include "shell/platform/Types.h"

namespace tortivane {

class TAsphyreCanvas;
class TAsphyreFont;
class TAsphyreFonts;
class TAsphyreImage;
class TAsphyreImages;

// A text that does not convert to the type a property wants.
class EGuiConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A tagged value: signed or unsigned integer, boolean, double or text. Conversions follow
// the rules of the GUI file: integers from decimal text with an optional sign ("$" marks
// hexadecimal), booleans from "True"/"False" in any case or from a number, doubles from
// decimal text. A conversion that cannot be made throws EGuiConvertError.
class TGuiVariant {
public:
    enum class TType : uint8_t { Int, UInt, Bool, Double, Text };

    TGuiVariant() = default;
    static TGuiVariant Int(int64_t value);
    static TGuiVariant UInt(uint32_t value);
    static TGuiVariant Bool(bool value);
    static TGuiVariant Double(double value);
    static TGuiVariant Text(std::string value);

    TType Type() const { return type_; }
    bool IsText() const { return type_ == TType::Text; }

    int64_t ToInt64() const;
    int32_t ToInt32() const;  // out of the signed 32-bit range: an error
    uint32_t ToColor() const;  // through 64 bits, low 32 kept ("-1" and "4294967295" agree)
    uint8_t ToByte() const;    // an integer, low 8 bits kept
    bool ToBool() const;
    double ToDouble() const;
    std::string ToText() const;
    // The integer this value holds or spells; false (and nothing thrown) when it has none.
    bool TryInt32(int32_t& value) const;

    bool operator==(const TGuiVariant& other) const = default;

private:
    TType type_ = TType::Int;
    int64_t integer_ = 0;
    double real_ = 0;
    std::string text_;
};

// Property kinds as the GUI file and the editor know them (kind 1 is never registered).
enum TPropertyKind : uint8_t {
    pkInteger = 0, pkString = 2, pkBoolean = 3, pkFill = 4, pkFont = 5, pkDrawFx = 6,
    pkAlignment = 7, pkColor = 8, pkStrings = 9, pkGlyphPosition = 10,
};

struct TPropertyRec {
    std::string Name;
    std::string Description;
    uint8_t Kind = pkInteger;
    int32_t Id = 0;
};

// Two's-complement sums: coordinates from a damaged file may be anything.
inline int32_t WrapAdd(int32_t a, int32_t b) { return int32_t(uint32_t(a) + uint32_t(b)); }
inline int32_t WrapSub(int32_t a, int32_t b) { return int32_t(uint32_t(a) - uint32_t(b)); }

struct TGuiPoint {
    int32_t X = 0, Y = 0;
    bool operator==(const TGuiPoint&) const = default;
};

// Right = Left + Width, Bottom = Top + Height.
struct TGuiRect {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;

    int32_t Width() const { return WrapSub(Right, Left); }
    int32_t Height() const { return WrapSub(Bottom, Top); }
    bool Empty() const { return Top >= Bottom || Left >= Right; }
    // All four edges count as inside.
    bool ContainsInclusive(TGuiPoint p) const { return p.X >= Left && p.X <= Right && p.Y >= Top && p.Y <= Bottom; }
    TGuiRect Moved(int32_t dx, int32_t dy) const {
        return {WrapAdd(Left, dx), WrapAdd(Top, dy), WrapAdd(Right, dx), WrapAdd(Bottom, dy)};
    }
    TGuiRect Inset(int32_t dx, int32_t dy) const {
        return {WrapAdd(Left, dx), WrapAdd(Top, dy), WrapSub(Right, dx), WrapSub(Bottom, dy)};
    }
    // Left and Top the larger, Right and Bottom the smaller; may come out empty or inverted.
    TGuiRect Intersect(const TGuiRect& o) const;
    TIntRect ToIntRect() const { return {Left, Top, Right, Bottom}; }
    bool operator==(const TGuiRect&) const = default;
};

// Style bits of TGuiFont::Style.
enum : uint8_t { feBold = 1, feItalic = 2, feShadow = 4, feEmboss = 8 };

class TGuiFont {
public:
    int32_t FontIndex = 0;
    uint32_t Color1 = 0xFFA0A0A0;  // top of the glyphs
    uint32_t Color2 = 0xFFFFFFFF;  // bottom of the glyphs
    double Scale = 1.0;
    uint8_t Style = 0;
    double Interleave = 0.0;

    void SetColors(uint32_t color) { Color1 = Color2 = color; }
    // The list font at FontIndex with this record's scale, style and interleave copied
    // into it; nullptr without a font list or canvas, or when the index is out of range.
    TAsphyreFont* Apply() const;
    // Top-left at (x, y), a vertical gradient from Color1 to Color2. shadowAlpha < 0: the
    // list font's own shadow intensity.
    void TextOut(const std::string& text, float x, float y, uint32_t effect = fxBlend, int shadowAlpha = -1) const;

    bool operator==(const TGuiFont&) const = default;
};

// A four-colour gradient quad: top-left, top-right, bottom-right, bottom-left.
class TGuiFill {
public:
    bool Visible = true;
    TColor4 Colors{0xFFD0D0D0, 0xFFD0D0D0, 0xFFD0D0D0, 0xFFD0D0D0};

    uint32_t Color(int index) const { return index >= 0 && index < 4 ? Colors[size_t(index)] : 0; }
    void SetAllColors(uint32_t color) { Colors = SameColor4(color); }
    // The same corners in reverse order, for bevels.
    TColor4 Reversed() const { return {Colors[3], Colors[2], Colors[1], Colors[0]}; }

    bool operator==(const TGuiFill&) const = default;
};

TGuiFill MakeFill(bool visible, uint32_t c0, uint32_t c1, uint32_t c2, uint32_t c3);
TGuiFill MakeFill(bool visible, uint32_t color);

// What the controls draw with and read from the game, published by the GUI manager.
struct TGuiEnvironment {
    TAsphyreCanvas* canvas = nullptr;
    TAsphyreImages* images = nullptr;
    TAsphyreFonts* fonts = nullptr;
    const TCharSet* nameChars = nullptr;      // characters an edit box accepts
    TBindableKeys* bindableKeys = nullptr;   // the key-capture boxes take keys out of these
    std::function<bool()> fadeRunning;       // a screen fade-in or fade-out is running
    std::function<double()> bubbleAlpha;     // the narrator's speech bubble alpha
    std::function<std::string()> clipboardText;  // Windows-1251
};
TGuiEnvironment& GuiEnvironment();

// Drawing helpers over the environment's canvas and images; each does nothing without them.
TAsphyreImage* GuiImage(int index);
void GuiFillRect(const TGuiRect& r, const TColor4& colors, uint32_t effect);
void GuiFrameRect(const TGuiRect& r, const TColor4& colors, uint32_t effect);
// The pattern stretched over (x, y, w, h).
void GuiDrawImage(int index, int pattern, float x, float y, float w, float h, const TColor4& colors,
                  uint32_t effect = fxBlend);

// Rounds to the nearest integer, halves to even.
int32_t RoundEven(double value);
// The scale that makes a text `width` pixels wide fit into `room` pixels; 1 when it fits
// already. Half a pixel is left for the rounding of the scaled advances.
double FitScale(int32_t width, int32_t room);
// Names match with ASCII letters compared without case, in place: screen files look up
// thousands of names.
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace tortivane
