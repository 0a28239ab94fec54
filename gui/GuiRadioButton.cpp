/*
 * Draws a round button with a caption and keeps at most one button checked in a group by clearing
 * the siblings when one is checked. A left press inside sets Pressed, and the release decides
 * through SetChecked, which also serves the Checked property. A group is made of the radio buttons
 * with the same parent and the same GroupIndex.
 */
#include "gui/GuiRadioButton.h"

#include "shell/platform/Canvas.h"
#include "shell/platform/Fonts.h"

namespace tortivane {

namespace {

enum : int32_t {
    idChecked = idClassFirst, idCaption, idTextAdjust, idBorderColor, idCheckColor, idOverColor, idHorizSpace,
    idGroupIndex,
};

}  // namespace

TGuiRadioButton::TGuiRadioButton(TGuiControl* parent) : TGuiControl(parent) {
    SetBound(2, 120);
    SetBound(3, 15);
    DrawFx = fxBlend;
    Bkgrnd = MakeFill(true, 0xFFFFFFFF, 0xFFFCFCFC, 0xFFDEE5E6, 0xFFE6EBEC);
    Font.SetColors(0xFFC56A31);
}

// The siblings are cleared even if this button was already checked. Their OnChange handlers run
// before this button's own, and Checked is already set by then. A call with false does not touch
// the siblings, so the recursion ends after one level.
void TGuiRadioButton::SetChecked(bool flag) {
    const bool changed = flag != Checked;
    Checked = flag;
    if (flag && Parent != nullptr) {
        // Index and size are read anew on each pass, because a sibling's OnChange handler may
        // alter the parent's list.
        for (size_t i = 0; i < Parent->Controls.size(); ++i) {
            auto* sibling = dynamic_cast<TGuiRadioButton*>(Parent->Controls[i]);
            if (sibling != nullptr && sibling != this && sibling->GroupIndex == GroupIndex) sibling->SetChecked(false);
        }
    }
    if (changed && OnChange) OnChange(this);
}

void TGuiRadioButton::Paint() {
    const TGuiRect r = AbsoluteRect();
    // Integer division: a height of 15 gives b = 6 and a centre 7 pixels from the left and top,
    // which leaves room for the outline.
    const int32_t b = (r.Height() - 2) / 2;
    const float cx = float(r.Left + b + 1), cy = float(r.Top + b + 1), radius = float(b);
    TAsphyreCanvas* canvas = GuiEnvironment().canvas;
    if (canvas != nullptr) {
        if (Bkgrnd.Visible) canvas->FillCircle(cx, cy, radius, Pressed ? Bkgrnd.Reversed() : Bkgrnd.Colors, DrawFx);
        canvas->Circle(cx, cy, radius, BorderColor, DrawFx);
        // A second circle, slightly smaller, thickens the outline.
        canvas->Circle(cx, cy, radius - 0.15f, BorderColor, DrawFx);
        if (Pressed && !Checked) {
            // Rings shown only while an unchecked button is held; at b = 6 their radii are 4.8,
            // 4.3, 3.8 and 3.3.
            for (const float inset : {0.0f, 0.5f, 1.0f, 1.5f}) canvas->Circle(cx, cy, 0.8f * radius - inset, OverColor, DrawFx);
        }
        if (Checked) {
            // Whole pixels again: b = 6 gives a dot of radius 2.
            const float dot = float(b / 3);
            canvas->FillCircle(cx, cy, dot, CheckColor, DrawFx);
            canvas->Circle(cx, cy, dot, CheckColor, DrawFx);
        }
    }
    if (TAsphyreFont* font = TextFont().Apply()) {
        // The circle takes a square as wide as the control is high, and the caption starts
        // HorizSpace after it.
        const int32_t x = r.Left + r.Height() + HorizSpace;
        const int32_t y = r.Top + RoundEven((r.Height() - font->TextHeight(Caption)) / 2.0) + TextAdjust;
        TextFont().TextOut(Caption, float(x), float(y));
    }
}

void TGuiRadioButton::MouseEvent(TGuiPoint point, TMouseKind kind, uint8_t button, uint8_t) {
    if (button != mbLeft) return;
    // The whole control counts, caption included.
    const bool inside = AbsoluteRect().ContainsInclusive(point);
    if (kind == mkDown && inside) {
        Pressed = true;
    } else if (kind == mkUp && Pressed) {
        // Cleared before SetChecked, so that OnChange handlers see the button released.
        Pressed = false;
        // A release outside leaves the state as it was, and a checked button stays checked: a
        // click cannot uncheck it.
        SetChecked(Checked || inside);
    }
}

void TGuiRadioButton::DescribeProperties() {
    TGuiControl::DescribeProperties();
    ClassTitle = "TGuiRadioButton";
    ClassDescription = "This component represents a simple radio button";
    AddStdProperty("bkgrnd");
    AddStdProperty("font");
    AddStdProperty("disabledfont");
    AddProperty("Checked", pkBoolean, "Whether the button is checked", idChecked);
    AddProperty("Caption", pkString, "The caption beside the button", idCaption);
    AddProperty("TextAdjust", pkInteger, "Vertical offset of the caption", idTextAdjust);
    AddProperty("BorderColor", pkColor, "The colour of the outer circle", idBorderColor);
    AddProperty("CheckColor", pkColor, "The colour of the inner dot", idCheckColor);
    AddProperty("OverColor", pkColor, "The colour of the rings while pressed", idOverColor);
    AddProperty("HorizSpace", pkInteger, "Space between circle and caption", idHorizSpace);
    AddProperty("GroupIndex", pkInteger, "Buttons of one group exclude each other", idGroupIndex);
}

TGuiVariant TGuiRadioButton::GetPropValue(int32_t id) {
    switch (id) {
    case idChecked: return TGuiVariant::Bool(Checked);
    case idCaption: return TGuiVariant::Text(Caption);
    case idTextAdjust: return TGuiVariant::Int(TextAdjust);
    case idBorderColor: return TGuiVariant::UInt(BorderColor);
    case idCheckColor: return TGuiVariant::UInt(CheckColor);
    case idOverColor: return TGuiVariant::UInt(OverColor);
    case idHorizSpace: return TGuiVariant::Int(HorizSpace);
    case idGroupIndex: return TGuiVariant::Int(GroupIndex);
    default: return TGuiControl::GetPropValue(id);
    }
}

void TGuiRadioButton::SetPropValue(int32_t id, const TGuiVariant& value) {
    switch (id) {
    // Acts like a click: it clears the group and may run OnChange. The group is the one GroupIndex
    // names at that moment; changing GroupIndex later clears no sibling.
    case idChecked: SetChecked(value.ToBool()); break;
    case idCaption: Caption = value.ToText(); break;
    case idTextAdjust: TextAdjust = value.ToInt32(); break;
    case idBorderColor: BorderColor = value.ToColor(); break;
    case idCheckColor: CheckColor = value.ToColor(); break;
    case idOverColor: OverColor = value.ToColor(); break;
    case idHorizSpace: HorizSpace = value.ToInt32(); break;
    case idGroupIndex: GroupIndex = value.ToInt32(); break;
    default: TGuiControl::SetPropValue(id, value);
    }
}

}  // namespace tortivane
