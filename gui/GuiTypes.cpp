/*
 * Provides the value types and drawing helpers the controls share. TGuiVariant holds one typed
 * value and converts on demand, parsing text strictly and throwing EGuiConvertError when it does
 * not fit. Fonts, images and the canvas are reached through one process-wide environment, and the
 * drawing helpers do nothing while the part they need is absent. The rounding and scaling helpers
 * keep their results within usable limits.
 */
#include "gui/GuiTypes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "shell/platform/Canvas.h"
#include "shell/platform/Fonts.h"
#include "shell/platform/Images.h"

namespace tortivane {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Only leading blanks go. Both number parsers must reach the end of the text, so "12 " with a
// trailing blank is not a number.
std::string_view TrimLeft(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    return text;
}

// Decimal with an optional sign; "$" or "0x" after the sign marks hexadecimal.
bool ParseInteger(std::string_view text, int64_t& value) {
    text = TrimLeft(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (!text.empty() && text.front() == '$') {
        base = 16;
        text.remove_prefix(1);
    } else if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    // Reached with nothing left for an empty text, a lone sign or a lone "$". A bare "0x" is too
    // short for the hexadecimal branch and fails as decimal at the "x".
    if (text.empty()) return false;
    // Parsed as unsigned, for which from_chars takes no sign, so "--5" is rejected.
    uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    // The negative side reaches one further, so -9223372036854775808 is accepted while the same
    // number without its sign is not.
    const uint64_t limit = negative ? uint64_t(std::numeric_limits<int64_t>::max()) + 1
                                    : uint64_t(std::numeric_limits<int64_t>::max());
    if (magnitude > limit) return false;
    // Negates in unsigned arithmetic, where wrapping is defined; negating the signed value would
    // overflow for the lowest number.
    value = negative ? int64_t(0 - magnitude) : int64_t(magnitude);
    return true;
}

bool ParseReal(std::string_view text, double& value) {
    text = TrimLeft(text);
    // from_chars accepts a leading minus but no plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also understands "inf" and "nan"; the isfinite test turns them away.
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

[[noreturn]] void ConvertError(const std::string& text, const char* type) {
    throw EGuiConvertError("could not convert \"" + text + "\" to " + type);
}

}  // namespace

// Int, UInt and Bool share integer_, so the conversions can treat the three alike; type_ still
// decides how ToText prints them.
TGuiVariant TGuiVariant::Int(int64_t value) {
    TGuiVariant v;
    v.type_ = TType::Int;
    v.integer_ = value;
    return v;
}

TGuiVariant TGuiVariant::UInt(uint32_t value) {
    TGuiVariant v;
    v.type_ = TType::UInt;
    v.integer_ = value;
    return v;
}

TGuiVariant TGuiVariant::Bool(bool value) {
    TGuiVariant v;
    v.type_ = TType::Bool;
    v.integer_ = value ? 1 : 0;
    return v;
}

TGuiVariant TGuiVariant::Double(double value) {
    TGuiVariant v;
    v.type_ = TType::Double;
    v.real_ = value;
    return v;
}

TGuiVariant TGuiVariant::Text(std::string value) {
    TGuiVariant v;
    v.type_ = TType::Text;
    v.text_ = std::move(value);
    return v;
}

// A double is rounded, in the default mode to the even neighbour on a tie, so 2.5 gives 2. A text
// must be a whole number already: "2.5" throws.
int64_t TGuiVariant::ToInt64() const {
    switch (type_) {
    case TType::Int: case TType::UInt: case TType::Bool:
        return integer_;
    case TType::Double:
        // The limit lies just under the 64-bit maximum, and beyond that the cast would be
        // undefined. Writing the test as a negation also catches NaN, for which every comparison
        // is false.
        if (!(std::fabs(real_) < 9.2e18)) ConvertError(ToText(), "an integer");
        return int64_t(std::nearbyint(real_));
    case TType::Text: {
        int64_t value = 0;
        if (!ParseInteger(text_, value)) ConvertError(text_, "an integer");
        return value;
    }
    }
    return 0;
}

// Narrows with a range check instead of wrapping: 4000000000 throws here, though ToColor takes it.
int32_t TGuiVariant::ToInt32() const {
    const int64_t value = ToInt64();
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        ConvertError(ToText(), "a 32-bit integer");
    return int32_t(value);
}

// Goes through 64 bits because an opaque color such as $FFB99D7F exceeds the signed 32-bit range.
// The low 32 bits are kept, so -1 becomes 0xFFFFFFFF.
uint32_t TGuiVariant::ToColor() const { return uint32_t(uint64_t(ToInt64()) & 0xFFFFFFFFu); }

// Must fit 32 bits first, then wraps: 300 gives 44 and -1 gives 255.
uint8_t TGuiVariant::ToByte() const { return uint8_t(ToInt32() & 0xFF); }

bool TGuiVariant::ToBool() const {
    switch (type_) {
    case TType::Int: case TType::UInt: case TType::Bool:
        return integer_ != 0;
    case TType::Double:
        return real_ != 0;
    case TType::Text: {
        // Words are tried first, then integers, then reals: "TRUE" is true, "$0" is false as an
        // integer, and "0.0" fails as an integer but is false as a real.
        const std::string_view text = TrimLeft(text_);
        if (EqualsIgnoringCase(text, "true")) return true;
        if (EqualsIgnoringCase(text, "false")) return false;
        int64_t integer = 0;
        if (ParseInteger(text, integer)) return integer != 0;
        double real = 0;
        if (ParseReal(text, real)) return real != 0;
        ConvertError(text_, "a boolean");
    }
    }
    return false;
}

double TGuiVariant::ToDouble() const {
    switch (type_) {
    case TType::Int: case TType::UInt: case TType::Bool:
        return double(integer_);
    case TType::Double:
        return real_;
    case TType::Text: {
        double value = 0;
        // The real parser goes first and stops at the "$" or "x" of a hexadecimal text, which the
        // integer parser then picks up: "$10" gives 16.
        if (ParseReal(text_, value)) return value;
        int64_t integer = 0;
        if (ParseInteger(text_, integer)) return double(integer);
        ConvertError(text_, "a number");
    }
    }
    return 0;
}

std::string TGuiVariant::ToText() const {
    switch (type_) {
    case TType::Int: case TType::UInt:
        return std::to_string(integer_);
    case TType::Bool:
        return integer_ != 0 ? "True" : "False";
    case TType::Double: {
        char buffer[64];
        // Without a precision, to_chars writes the shortest text that reads back as the same
        // double, which fits the buffer easily and ignores the locale.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, real_);
        return std::string(buffer, result.ptr);
    }
    case TType::Text:
        return text_;
    }
    return {};
}

// On failure value keeps what it held, because ToInt32 throws before the assignment. Other
// exceptions pass through.
bool TGuiVariant::TryInt32(int32_t& value) const {
    try {
        value = ToInt32();
        return true;
    } catch (const EGuiConvertError&) {
        return false;
    }
}

// Rectangles that do not meet are not normalised: a span of 0 to 10 against 20 to 30 gives Left 20
// and Right 10, so check for a negative size.
TGuiRect TGuiRect::Intersect(const TGuiRect& o) const {
    return {std::max(Left, o.Left), std::max(Top, o.Top), std::min(Right, o.Right), std::min(Bottom, o.Bottom)};
}

TGuiFill MakeFill(bool visible, uint32_t c0, uint32_t c1, uint32_t c2, uint32_t c3) {
    TGuiFill fill;
    fill.Visible = visible;
    fill.Colors = {c0, c1, c2, c3};
    return fill;
}

TGuiFill MakeFill(bool visible, uint32_t color) { return MakeFill(visible, color, color, color, color); }

// The one environment, created on first use. It is returned by reference, so what one caller sets
// is seen by all the others.
TGuiEnvironment& GuiEnvironment() {
    static TGuiEnvironment environment;
    return environment;
}

// Writes these settings into the shared font object, where they stay until someone overwrites
// them. Use the result at once, before another TGuiFont with the same index is applied. Returns
// null without fonts or a canvas, or for an index out of range.
TAsphyreFont* TGuiFont::Apply() const {
    const TGuiEnvironment& env = GuiEnvironment();
    if (env.fonts == nullptr || env.canvas == nullptr) return nullptr;
    if (FontIndex < 0 || FontIndex >= env.fonts->Count()) return nullptr;
    TAsphyreFont* font = env.fonts->Item(FontIndex);
    font->scale = float(Scale);
    font->style = Style;
    font->interleave = RoundEven(Interleave);
    return font;
}

void TGuiFont::TextOut(const std::string& text, float x, float y, uint32_t effect, int shadowAlpha) const {
    TAsphyreFont* font = Apply();
    if (font == nullptr) return;
    // A negative shadowAlpha means the font's own intensity. Larger values are capped before the
    // cast, so 300 becomes 255 and not 44.
    const uint8_t shadow = shadowAlpha < 0 ? font->shadowIntensity : uint8_t(std::min(shadowAlpha, 255));
    font->TextOut(*GuiEnvironment().canvas, text, x, y, Color1, Color2, effect, shadow);
}

// Null for a negative index or without an image list, so callers can pass stored numbers and test
// only the result.
TAsphyreImage* GuiImage(int index) {
    const TGuiEnvironment& env = GuiEnvironment();
    if (env.images == nullptr || index < 0) return nullptr;
    return env.images->Item(index);
}

void GuiFillRect(const TGuiRect& r, const TColor4& colors, uint32_t effect) {
    TAsphyreCanvas* canvas = GuiEnvironment().canvas;
    if (canvas == nullptr) return;
    canvas->FillQuad(QuadFromRect(float(r.Left), float(r.Top), float(r.Width()), float(r.Height())), colors, effect);
}

void GuiFrameRect(const TGuiRect& r, const TColor4& colors, uint32_t effect) {
    TAsphyreCanvas* canvas = GuiEnvironment().canvas;
    if (canvas == nullptr) return;
    canvas->FrameQuad(QuadFromRect(float(r.Left), float(r.Top), float(r.Width()), float(r.Height())), colors, effect);
}

void GuiDrawImage(int index, int pattern, float x, float y, float w, float h, const TColor4& colors, uint32_t effect) {
    TAsphyreCanvas* canvas = GuiEnvironment().canvas;
    TAsphyreImage* image = GuiImage(index);
    if (canvas == nullptr || image == nullptr) return;
    canvas->TexMap(image, pattern, QuadFromRect(x, y, w, h), colors, effect);
}

// Shrinks but never enlarges. A width of 200 in a room of 100 gives 99.5 / 200 = 0.4975; the half
// unit held back keeps the scaled width just under the room. With no room at all the scale stays
// above zero.
double FitScale(int32_t width, int32_t room) {
    if (width <= room || width <= 0) return 1.0;
    return std::max(double(room) - 0.5, 1.0) / double(width);
}

// Ties go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4. Values
// beyond 32 bits stop at the nearest limit, since casting them would be undefined, and NaN fails
// the first test and gives the minimum.
int32_t RoundEven(double value) {
    const double rounded = std::nearbyint(value);
    if (!(rounded > -2147483648.0)) return std::numeric_limits<int32_t>::min();
    if (!(rounded < 2147483647.0)) return std::numeric_limits<int32_t>::max();
    return int32_t(rounded);
}

namespace {
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
}  // namespace

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters of b as a has.
    // Bytes outside A to Z must match exactly.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

}  // namespace tortivane
