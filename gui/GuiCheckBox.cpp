/*
 * Draws a small square box with an optional mark and a caption beside it, and flips its state on a
 * full left click. MouseEvent arms the box on press and calls SetChecked on release; the Checked
 * property goes through SetChecked too, so both ways report a change through OnChange. Paint only
 * reads the state. Property ids not known here fall through to TGuiControl.
 */
#include "gui/GuiCheckBox.h"

#include "shell/platform/Canvas.h"
#include "shell/platform/Fonts.h"

namespace tortivane {

namespace {

enum : int32_t { idChecked = idClassFirst, idCaption, idTextAdjust, idCheckColor, idHorizSpace };

// Room for the 7-pixel mark with 3 pixels on either side; Paint's offsets of 3 rely on this.
constexpr int32_t BoxSize = 13;

// The check mark inside a 7 x 7 square: for each column, the first of its three rows.
constexpr int32_t MarkColumnTop[7] = {2, 3, 4, 3, 2, 1, 0};

}  // namespace

TGuiCheckBox::TGuiCheckBox(TGuiControl* parent) : TGuiControl(parent) {
    SetBound(2, 100);
    SetBound(3, 15);
    Bkgrnd = MakeFill(true, 0xFFFFFFFF, 0xFFFCFCFC, 0xFFDEE5E6, 0xFFE6EBEC);
    Border = MakeFill(true, 0xFFB99D7F);
    // The alpha of 0x80 makes these half transparent, which is why Paint blends them.
    Selected = MakeFill(true, 0x80FFCFDE, 0x80FB6399, 0x80F8307D, 0x80FB6395);
    Font.SetColors(0xFFC56A31);
}

void TGuiCheckBox::SetChecked(bool flag) {
    const bool changed = flag != Checked;
    // Stored before the call, so a handler already sees the new state. Setting the same value
    // again calls nothing.
    Checked = flag;
    if (changed && OnChange) OnChange(this);
}

void TGuiCheckBox::Paint() {
    const TGuiRect r = AbsoluteRect();
    // The vertical margin also serves as the left one: a height of 15 gives 1, a height of 21
    // gives 4.
    const int32_t a = (r.Height() - BoxSize) / 2;
    const TGuiRect box{r.Left + a, r.Top + a, r.Left + a + BoxSize, r.Top + a + BoxSize};
    if (Bkgrnd.Visible) GuiFillRect(box, Pressed ? Bkgrnd.Reversed() : Bkgrnd.Colors, DrawFx);
    if (Border.Visible) GuiFrameRect(box, Border.Colors, DrawFx);
    TAsphyreCanvas* canvas = GuiEnvironment().canvas;
    // PutPixel is called on the canvas directly, hence the null test.
    if (Checked && canvas != nullptr) {
        // Column 0 fills rows 2 to 4, column 2 rows 4 to 6 and column 6 rows 0 to 2: a short
        // stroke down, then a long one up.
        for (int32_t x = 0; x < 7; ++x)
            for (int32_t y = MarkColumnTop[x]; y < MarkColumnTop[x] + 3; ++y)
                canvas->PutPixel(float(box.Left + 3 + x), float(box.Top + 3 + y), CheckColor, DrawFx);
    }
    if (Pressed && Selected.Visible) {
        // With fxNone the half-transparent colours would not be blended, so fxBlend takes its
        // place. The two frames fill the space between the border and the mark.
        const uint32_t effect = DrawFx == fxNone ? fxBlend : DrawFx;
        GuiFrameRect(box.Inset(1, 1), Selected.Colors, effect);
        GuiFrameRect(box.Inset(2, 2), Selected.Colors, effect);
    }
    // Without a font only the caption is left out; the box is already drawn.
    if (TAsphyreFont* font = TextFont().Apply()) {
        // Counted from the box's left edge: 13 for the box and a gap of 2, before HorizSpace is
        // added.
        const int32_t x = r.Left + a + HorizSpace + 15;
        // Dividing by 2.0 keeps the half pixel of an odd sum for RoundEven to settle.
        const int32_t y = TextAdjust + RoundEven((r.Top + r.Bottom - font->TextHeight(Caption)) / 2.0);
        TextFont().TextOut(Caption, float(x), float(y));
    }
}

void TGuiCheckBox::MouseEvent(TGuiPoint point, TMouseKind kind, uint8_t button, uint8_t) {
    if (button != mbLeft) return;
    const bool inside = AbsoluteRect().ContainsInclusive(point);
    if (kind == mkDown && inside) {
        // A release counts only after a press that began inside. Letting go outside disarms the
        // box without changing it, so a click can be called off by dragging away.
        Pressed = true;
    } else if (kind == mkUp && Pressed) {
        Pressed = false;
        if (inside) SetChecked(!Checked);
    }
}

void TGuiCheckBox::DescribeProperties() {
    TGuiControl::DescribeProperties();
    ClassTitle = "TGuiCheckBox";
    ClassDescription = "This component represents a simple checkable box";
    AddStdProperty("bkgrnd");
    AddStdProperty("border");
    AddStdProperty("selected");
    AddStdProperty("font");
    AddStdProperty("disabledfont");
    AddProperty("Checked", pkBoolean, "Whether the box is checked", idChecked);
    AddProperty("Caption", pkString, "The caption beside the box", idCaption);
    AddProperty("TextAdjust", pkInteger, "Vertical offset of the caption", idTextAdjust);
    AddProperty("CheckColor", pkColor, "The colour of the check mark", idCheckColor);
    AddProperty("HorizSpace", pkInteger, "Extra space between box and caption", idHorizSpace);
}

TGuiVariant TGuiCheckBox::GetPropValue(int32_t id) {
    switch (id) {
    case idChecked: return TGuiVariant::Bool(Checked);
    case idCaption: return TGuiVariant::Text(Caption);
    case idTextAdjust: return TGuiVariant::Int(TextAdjust);
    case idCheckColor: return TGuiVariant::UInt(CheckColor);
    case idHorizSpace: return TGuiVariant::Int(HorizSpace);
    default: return TGuiControl::GetPropValue(id);
    }
}

void TGuiCheckBox::SetPropValue(int32_t id, const TGuiVariant& value) {
    switch (id) {
    // Goes through SetChecked rather than the field, so a changed value also runs OnChange if a
    // handler is already set.
    case idChecked: SetChecked(value.ToBool()); break;
    case idCaption: Caption = value.ToText(); break;
    case idTextAdjust: TextAdjust = value.ToInt32(); break;
    case idCheckColor: CheckColor = value.ToColor(); break;
    case idHorizSpace: HorizSpace = value.ToInt32(); break;
    default: TGuiControl::SetPropValue(id, value);
    }
}

}  // namespace tortivane
