/*
 * Draws a value either as a filled bar with optional text or as a row of images, with the tag
 * choosing between them. A tag of 0 leads to PaintBar, which scales Theta between MinValue and
 * MaxValue through BarWidth. Another tag leads to PaintImages, which splits the tag into two image
 * numbers and uses fixed steps of Theta instead of the range. The property methods change the
 * fields that the next paint reads.
 */
#include "gui/GuiGauge.h"

#include "shell/platform/Canvas.h"
#include "shell/platform/Fonts.h"
#include "shell/platform/Images.h"

namespace tortivane {

namespace {

enum : int32_t { idCaption = idClassFirst, idTheta, idMinValue, idMaxValue, idShowText, idAlignment };

// Eight steps of 25 mean the strip is full at a Theta of 200. SegmentPitch is the distance in
// pixels between the left edges of neighbouring segments.
constexpr int32_t SegmentCount = 8;
constexpr int32_t SegmentStep = 25;
constexpr int32_t SegmentPitch = 27;

}  // namespace

TGuiGauge::TGuiGauge(TGuiControl* parent) : TGuiControl(parent) {
    SetBound(2, 120);
    SetBound(3, 20);
    Bkgrnd = MakeFill(true, 0xFFFFEAD5, 0xFFFFEAD5, 0xFFFFFFFF, 0xFFFFFFFF);
    Border = MakeFill(true, 0xFFB99D7F);
    Selected = MakeFill(true, 0xFFFFEEDD, 0xFFFFEEDD, 0xFFFFAE5E, 0xFFFFAE5E);
    Font.SetColors(0xFFC56A31);
    DisabledFont.SetColors(0xFF5F6B70);
}

// Keeps the highest step that theta has reached: 24 gives 0, 60 gives 2, and 200 or more gives 8.
// Negative values give 0.
int32_t TGuiGauge::SegmentsShown(int32_t theta) {
    int32_t shown = 0;
    for (int32_t k = 1; k <= SegmentCount; ++k)
        if (theta >= SegmentStep * k) shown = k;
    return shown;
}

int32_t TGuiGauge::BarWidth(int32_t width) const {
    // Widened to 64 bits before subtracting, since the distance between two 32-bit limits may not
    // fit in 32 bits.
    const int64_t range = int64_t(MaxValue) - MinValue;
    if (range == 0) return 0;
    // Width 120 with Theta 50 in 0 to 100 gives 50 * 121 / 100 = 60, and a full bar gives 121.
    // Theta is not clamped, so a value below MinValue gives a negative width, which PaintBar
    // skips. Reversed limits also work: from 100 down to 0, Theta 75 gives 30.
    return int32_t((int64_t(Theta) - MinValue) * (int64_t(width) + 1) / range);
}

void TGuiGauge::Paint() {
    const TGuiRect r = AbsoluteRect();
    const int32_t tag = TagOrZero();
    if (tag == 0) PaintBar(r);
    else PaintImages(r, tag);
}

void TGuiGauge::PaintBar(const TGuiRect& r) {
    // The painted box reaches 3 pixels beyond the control's rectangle at the right and bottom; the
    // sums with + 3 below keep the bar and text in line with it.
    const TGuiRect g{r.Left, r.Top, r.Right + 3, r.Bottom + 3};
    if (Bkgrnd.Visible) {
        GuiFillRect(g, Bkgrnd.Colors, DrawFx);
        GuiFrameRect(g.Inset(1, 1), Bkgrnd.Reversed(), DrawFx);
    }
    if (Selected.Visible) {
        const int32_t width = BarWidth(r.Width());
        if (width > 0) {
            // The bar starts one pixel in. A full bar, one pixel wider than the control, therefore
            // ends at r.Right + 2, one short of the box's right edge.
            const TGuiRect bar{r.Left + 1, r.Top, r.Left + 1 + width, r.Top + r.Height() + 3};
            GuiFillRect(bar, Selected.Colors, DrawFx);
            if (TAsphyreCanvas* canvas = GuiEnvironment().canvas) {
                const uint32_t right = Selected.Color(2), left = Selected.Color(0);
                // The edge lines are drawn over the fill, on the bar's last and first columns.
                // Without a canvas they are left out.
                canvas->Line(float(bar.Right - 1), float(bar.Top), float(bar.Right - 1), float(bar.Bottom - 1), right,
                             right, DrawFx);
                canvas->Line(float(bar.Left), float(bar.Top), float(bar.Left), float(bar.Bottom - 1), left, left, DrawFx);
            }
        }
    }
    if (ShowText) {
        // The defaults give "Gauge: 50"; an empty caption drops the colon too and leaves just the
        // number.
        const std::string text = (Caption.empty() ? std::string() : Caption + ": ") + std::to_string(Theta);
        if (TAsphyreFont* font = TextFont().Apply()) {
            const int32_t tw = font->TextWidth(text), th = font->TextHeight(text);
            // Left alignment is the starting case, so an Alignment other than 1 or 2 also ends up
            // 5 pixels from the left.
            int32_t x = r.Left + 5;
            if (Alignment == 1) x = r.Right + 3 - tw - 5;
            else if (Alignment == 2) x = r.Left + (r.Width() + 3 - tw) / 2;
            const int32_t y = r.Top + (r.Height() + 3 - th) / 2;
            TextFont().TextOut(text, float(x), float(y));
        }
    }
    // Drawn last so that neither the bar nor the text covers the frame.
    if (Border.Visible) GuiFrameRect(g, Border.Colors, DrawFx);
}

void TGuiGauge::PaintImages(const TGuiRect& r, int32_t tag) {
    // The last two digits of the tag are the background and the rest is the segment image: 305
    // means background 5 and segment 3.
    const int32_t back = tag % 100, segment = tag / 100;
    if (TAsphyreImage* image = GuiImage(back))
        GuiDrawImage(back, 0, float(r.Left), float(r.Top), float(image->VisibleWidth()),
                     float(image->VisibleHeight() - 1), SameColor4(0xFFFFFFFF));
    TAsphyreImage* piece = GuiImage(segment);
    // A missing segment image ends the drawing here, with the background already painted; a
    // missing background does not stop the segments.
    if (piece == nullptr) return;
    const int32_t shown = SegmentsShown(Theta);
    // Segments start 2 pixels in and follow at the pitch, so three of them stand at 2, 29 and 56.
    for (int32_t k = 1; k <= shown; ++k)
        GuiDrawImage(segment, 0, float(r.Left + 2 + SegmentPitch * (k - 1)), float(r.Top + 1),
                     float(piece->VisibleWidth()), float(piece->VisibleHeight()), SameColor4(0xFFFFFFFF));
}

void TGuiGauge::DescribeProperties() {
    TGuiControl::DescribeProperties();
    ClassTitle = "TGuiGauge";
    ClassDescription = "This component is a simple progress bar";
    AddStdProperty("bkgrnd");
    AddStdProperty("border");
    AddStdProperty("selected");
    AddStdProperty("font");
    AddStdProperty("disabledfont");
    AddProperty("Caption", pkString, "The caption placed before the value", idCaption);
    AddProperty("Theta", pkInteger, "The current value", idTheta);
    AddProperty("MinValue", pkInteger, "The value of an empty bar", idMinValue);
    AddProperty("MaxValue", pkInteger, "The value of a full bar", idMaxValue);
    AddProperty("ShowText", pkBoolean, "Draw the value as text", idShowText);
    AddProperty("Alignment", pkAlignment, "Alignment of the text", idAlignment);
}

TGuiVariant TGuiGauge::GetPropValue(int32_t id) {
    switch (id) {
    case idCaption: return TGuiVariant::Text(Caption);
    case idTheta: return TGuiVariant::Int(Theta);
    case idMinValue: return TGuiVariant::Int(MinValue);
    case idMaxValue: return TGuiVariant::Int(MaxValue);
    case idShowText: return TGuiVariant::Bool(ShowText);
    case idAlignment: return TGuiVariant::Int(Alignment);
    default: return TGuiControl::GetPropValue(id);
    }
}

// Theta and its limits are stored independently, so they can be set in any order.
void TGuiGauge::SetPropValue(int32_t id, const TGuiVariant& value) {
    switch (id) {
    case idCaption: Caption = value.ToText(); break;
    case idTheta: Theta = value.ToInt32(); break;
    case idMinValue: MinValue = value.ToInt32(); break;
    case idMaxValue: MaxValue = value.ToInt32(); break;
    case idShowText: ShowText = value.ToBool(); break;
    case idAlignment: Alignment = value.ToByte(); break;
    default: TGuiControl::SetPropValue(id, value);
    }
}

}  // namespace tortivane
