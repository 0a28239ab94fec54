/*
 * Lays out and draws text on one line or wrapped over several, and can reveal it letter by letter.
 * SetText and Tick feed RebuildWords, which cuts the visible part of Text into Words. Paint then
 * draws one line directly or lets DrawWrapped take lines from FitLine until the words or the
 * height run out. Words is a cache: whatever changes Text, Progressive or TypedLength must call
 * RebuildWords, or wrapped and justified drawing shows stale words.
 */
#include "gui/GuiLabel.h"

#include <algorithm>
#include <cstdint>

#include "shell/platform/Fonts.h"

namespace tortivane {

namespace {

enum : int32_t { idText = idClassFirst, idWordWrap, idTextAdjust, idAlignment, idLineSpacing, idProgressive, idShowDelay };

const char* const SampleText =
    "A label shows {#FFE2557E}one line{#} of text or a whole paragraph, "
    "wrapped to its width and typed out letter by letter when asked.";

// Backspace, carriage return and space end a word. A line feed does not: it stays inside its word,
// where FitLine looks for it.
bool IsSeparator(char c) { return c == 8 || c == 13 || c == 32; }

}  // namespace

TGuiLabel::TGuiLabel(TGuiControl* parent) : TGuiControl(parent) {
    SetBound(2, 100);
    SetBound(3, 20);
    DrawFx = fxBlend;
    Bkgrnd = MakeFill(false, 0xFFFFFFFF);
    Border = MakeFill(false, 0xFFB99D7F);
    Font.SetColors(0xFFC56A31);
    DisabledFont.SetColors(0xFF5F6B70);
    // Set through SetText, not by assignment, so that Words is filled as well.
    SetText(SampleText);
}

// The counters are cleared before the rebuild because RebuildWords reads TypedLength. A
// progressive label therefore starts again with no words.
void TGuiLabel::SetText(const std::string& text) {
    Text = text;
    TickCount = 0;
    TypedLength = 0;
    RebuildWords();
}

void TGuiLabel::RebuildWords() {
    // The typed length is held between 0 and the size of the text. "ab cd" with TypedLength 4
    // gives the words "ab" and "c".
    const size_t shown = Progressive ? std::min(Text.size(), size_t(std::max(TypedLength, 0))) : Text.size();
    Words.clear();
    std::string word;
    for (size_t i = 0; i < shown; ++i) {
        if (IsSeparator(Text[i])) {
            // The empty test makes a run of separators count as one and keeps empty words out of
            // the list.
            if (!word.empty()) Words.push_back(std::move(word));
            // A moved-from string has an unspecified value, so it is cleared before it is used
            // again.
            word.clear();
        } else {
            word += Text[i];
        }
    }
    if (!word.empty()) Words.push_back(std::move(word));
}

// With ShowDelay 3 every third tick adds a character; with 1 or less every tick does.
void TGuiLabel::Tick() {
    if (!Progressive) return;
    ++TickCount;
    if (TickCount >= ShowDelay) {
        TickCount = 0;
        // The count runs on after the text is complete, so it stops at the largest value instead
        // of overflowing; RebuildWords limits it to the text.
        if (TypedLength < INT32_MAX) ++TypedLength;
        RebuildWords();
    }
}

// Takes words greedily from `from` while they fit. With width 100, a space of 5 and words of 40,
// 40 and 30, the sum goes to 45, then 90; the third would make 120, so the line holds two words.
TGuiLabel::TLine TGuiLabel::FitLine(const std::vector<std::string>& words, size_t from, int32_t width,
                                    TAsphyreFont& font) {
    TLine line;
    line.first = from;
    size_t n = from;
    bool forced = false;
    int64_t sum = 0;
    const int32_t space = font.TextWidth(" ");
    while (n < words.size() && !forced) {
        // A word with a line feed is still added to the line and then closes it. The first word of
        // a line is exempt, so a line feed there does not end the line.
        forced = words[n].find('\n') != std::string::npos && n != line.first;
        // The following space is counted for all but the last word of the whole text, even if the
        // line ends at this word.
        const int64_t w = font.TextWidth(words[n]) + (n + 1 < words.size() ? space : 0);
        // The line must stay narrower than width; an exact fit already breaks. Breaking before the
        // assignment below leaves closedByLineFeed unset for a word that did not fit.
        if (width <= sum + w) break;
        sum += w;
        ++n;
        ++line.count;
        line.closedByLineFeed = forced;
    }
    // A line with no words reports no more, which happens when its first word is too wide. The
    // caller advances by count, so it would otherwise meet the same word again.
    line.more = line.count > 0 && n < words.size();
    return line;
}

void TGuiLabel::Write(const std::string& text, double x, double y, int shadowAlpha) {
    TAsphyreFont* font = TextFont().Apply();
    if (font == nullptr) return;
    const TGuiFont& f = TextFont();
    // A negative shadowAlpha means the font's own intensity. Larger values are capped at 255
    // before the cast, since 300 would wrap to 44.
    const uint8_t shadow = shadowAlpha < 0 ? font->shadowIntensity : uint8_t(std::min(shadowAlpha, 255));
    font->TextOut(*GuiEnvironment().canvas, text, float(x), float(y), f.Color1, f.Color2, DrawFx, shadow);
}

void TGuiLabel::DrawSingleLine(TAsphyreFont& font, const TGuiRect& r) {
    if (FitText) {
        // The 8 is the 4-pixel margin that DrawLineAt leaves on either side.
        const double fit = FitScale(font.TextWidth(Text), r.Width() - 8);
        if (fit < 1) {
            // Drawn with the font scaled for this text only; the label keeps its own scale.
            TGuiFont& own = Enabled ? Font : DisabledFont;
            const double scale = own.Scale;
            own.Scale = scale * fit;
            if (TAsphyreFont* smaller = own.Apply()) DrawLineAt(*smaller, r);
            own.Scale = scale;
            return;
        }
    }
    DrawLineAt(font, r);
}

void TGuiLabel::DrawLineAt(TAsphyreFont& font, const TGuiRect& r) {
    const int32_t tw = font.TextWidth(Text), th = font.TextHeight(Text);
    // Centred in whole pixels, then shifted: height 20 and text 13 give an offset of 3 plus
    // TextAdjust.
    const double y = r.Top + (r.Height() - th) / 2 + TextAdjust;
    switch (Alignment) {
    case 0: Write(Text, r.Left + 4, y, -1); break;
    case 1: Write(Text, r.Right - 4 - tw, y, -1); break;
    case 2: Write(Text, r.Left + (r.Width() - tw) / 2, y, -1); break;
    case 3: DrawJustified(font, 0, Words.size(), r, y); break;
    default: break;
    }
}

void TGuiLabel::DrawJustified(TAsphyreFont& font, size_t first, size_t count, const TGuiRect& r, double y) {
    int64_t sum = 0;
    for (size_t i = first; i < first + count; ++i) sum += font.TextWidth(Words[i]);
    // The space left inside the margins is shared between the gaps: width 100 and three words
    // totalling 62 give (100 - 8 - 62) / 2 = 15. A single word has no gap, which also avoids
    // dividing by zero, and stands at the left.
    const double gap = count >= 2 ? double(r.Width() - 8 - sum) / double(count - 1) : 0.0;
    double x = r.Left + 4;
    for (size_t i = first; i < first + count; ++i) {
        const int32_t w = font.TextWidth(Words[i]);  // measured before the write re-applies the font
        Write(Words[i], x, y, -1);
        x += w + gap;
    }
}

void TGuiLabel::DrawWrapped(TAsphyreFont& font, const TGuiRect& r) {
    if (Words.empty()) return;
    int shadowAlpha = -1;
    // The callback is tested before it is called; without it, or without BubbleShadow, the font's
    // own shadow stays in use.
    if (BubbleShadow && GuiEnvironment().bubbleAlpha) shadowAlpha = RoundEven(GuiEnvironment().bubbleAlpha());
    double y = r.Top + TextAdjust;
    size_t n = 0;
    for (;;) {
        const TLine line = FitLine(Words, n, r.Width(), font);
        // In justified text, the last line and a line closed by a line feed are written from the
        // left, so a short ending is not stretched across the box.
        if (Alignment != 3 || !line.more || line.closedByLineFeed) {
            std::string joined;
            for (size_t i = line.first; i < line.first + line.count; ++i) {
                if (i > line.first) joined += ' ';
                joined += Words[i];
            }
            const int32_t width = font.TextWidth(joined);
            switch (Alignment) {
            case 1: Write(joined, r.Right - 4 - width, y, shadowAlpha); break;
            case 2: Write(joined, r.Left + (r.Width() - width) / 2.0, y, shadowAlpha); break;
            case 0: case 3: Write(joined, r.Left + 4, y, shadowAlpha); break;
            default: break;
            }
        } else {
            DrawJustified(font, line.first, line.count, r, y);
        }
        y += font.CellHeight() + LineSpacing;
        n = line.first + line.count;
        // Tested after drawing, so the first line appears whatever the height. A later line is
        // drawn if its top lies above the bottom edge, even if its lower part reaches past it.
        if (!line.more || !(y < r.Bottom)) break;
    }
}

void TGuiLabel::Paint() {
    const TGuiRect r = AbsoluteRect();
    if (Bkgrnd.Visible) GuiFillRect(r, Bkgrnd.Colors, DrawFx);
    if (TAsphyreFont* font = TextFont().Apply()) {
        // BubbleShadow selects the wrapped layout even when WordWrap is off.
        if (WordWrap || BubbleShadow) DrawWrapped(*font, r);
        else DrawSingleLine(*font, r);
    }
    if (Border.Visible) GuiFrameRect(r, Border.Colors, DrawFx);
    int32_t tagImage = 0;
    // Drawn last, so a positive tag lays its image over the text and border, stretched to the
    // label's size.
    if (TagInt(tagImage) && tagImage > 0)
        GuiDrawImage(tagImage, 0, float(r.Left), float(r.Top), float(r.Width()), float(r.Height()),
                     SameColor4(0xFFFFFFFF));
}

void TGuiLabel::DescribeProperties() {
    TGuiControl::DescribeProperties();
    ClassTitle = "TGuiLabel";
    ClassDescription = "TGuiLabel is an advanced component that displays text.";
    AddStdProperty("bkgrnd");
    AddStdProperty("border");
    AddStdProperty("font");
    AddStdProperty("disabledfont");
    AddProperty("Text", pkString, "The text of the label", idText);
    AddProperty("WordWrap", pkBoolean, "Lay the text out on several lines", idWordWrap);
    AddProperty("TextAdjust", pkInteger, "Vertical offset of the text in pixels", idTextAdjust);
    AddProperty("Alignment", pkAlignment, "Left, right, centred or justified text", idAlignment);
    AddProperty("LineSpacing", pkInteger, "Extra pixels between lines", idLineSpacing);
    AddProperty("Progressive", pkBoolean, "Show the text as if typed", idProgressive);
    AddProperty("ShowDelay", pkInteger, "Ticks per typed character", idShowDelay);
}

TGuiVariant TGuiLabel::GetPropValue(int32_t id) {
    switch (id) {
    case idText: return TGuiVariant::Text(Text);
    case idWordWrap: return TGuiVariant::Bool(WordWrap);
    case idTextAdjust: return TGuiVariant::Int(TextAdjust);
    case idAlignment: return TGuiVariant::Int(Alignment);
    case idLineSpacing: return TGuiVariant::Double(LineSpacing);
    case idProgressive: return TGuiVariant::Bool(Progressive);
    case idShowDelay: return TGuiVariant::Int(ShowDelay);
    default: return TGuiControl::GetPropValue(id);
    }
}

void TGuiLabel::SetPropValue(int32_t id, const TGuiVariant& value) {
    switch (id) {
    // Goes through SetText, so assigning even the same text restarts the typing.
    case idText: SetText(value.ToText()); break;
    case idWordWrap: WordWrap = value.ToBool(); break;
    case idTextAdjust: TextAdjust = value.ToInt32(); break;
    case idAlignment: Alignment = value.ToByte(); break;
    case idLineSpacing: LineSpacing = value.ToDouble(); break;
    case idProgressive:
        Progressive = value.ToBool();
        // The visible part depends on Progressive, so Words must be rebuilt at once. TypedLength
        // is kept: switching the mode back on resumes where the typing stood, since Tick does not
        // count while it is off.
        RebuildWords();
        break;
    case idShowDelay: ShowDelay = value.ToInt32(); break;
    default: TGuiControl::SetPropValue(id, value);
    }
}

}  // namespace tortivane
