// TGuiLabel: static or typed-out text, on one line or word-wrapped, with an optional
// picture from the image list (its tag) laid over it.
#pragma once

#include <string>
#include <vector>

#include "gui/GuiControl.h"

namespace tortivane {

class TAsphyreFont;

class TGuiLabel : public TGuiControl {
public:
    explicit TGuiLabel(TGuiControl* parent);

    std::string Text;
    bool WordWrap = false;
    int32_t TextAdjust = 0;
    uint8_t Alignment = 0;  // 0 left, 1 right, 2 centre, 3 justified; other values draw no text
    double LineSpacing = 0.0;
    bool Progressive = false;
    int32_t ShowDelay = 2;

    std::vector<std::string> Words;
    int32_t TickCount = 0;
    int32_t TypedLength = 0;
    // Set by the game only: wrapped layout with the narrator's bubble alpha as shadow.
    bool BubbleShadow = false;
    // Set by the game only: a single line wider than the label is drawn smaller, in the
    // same face, so that it shows whole (names of broad letters).
    bool FitText = false;

    void SetText(const std::string& text);
    // Splits the shown text (the typed part while Progressive) into words.
    void RebuildWords();

    // One line of the wrapped layout: words [first, first + count); `more` when words are
    // left; `closedByLineFeed` when a line feed ended it early.
    struct TLine {
        size_t first = 0, count = 0;
        bool more = false, closedByLineFeed = false;
    };
    static TLine FitLine(const std::vector<std::string>& words, size_t from, int32_t width, TAsphyreFont& font);

    void Tick() override;
    void Paint() override;

    void DescribeProperties() override;
    TGuiVariant GetPropValue(int32_t id) override;
    void SetPropValue(int32_t id, const TGuiVariant& value) override;

private:
    void DrawSingleLine(TAsphyreFont& font, const TGuiRect& r);
    void DrawLineAt(TAsphyreFont& font, const TGuiRect& r);
    void DrawWrapped(TAsphyreFont& font, const TGuiRect& r);
    void DrawJustified(TAsphyreFont& font, size_t first, size_t count, const TGuiRect& r, double y);
    void Write(const std::string& text, double x, double y, int shadowAlpha);
};

}  // namespace tortivane
