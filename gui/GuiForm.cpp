/*
 * Draws a window's caption bar and background picture and moves the window when it is dragged by
 * that bar. A left press inside the bar records the mouse position and the window's corner; later
 * moves place the window from those two records until the left button is released. Paint reads the
 * current fields on each call, so a property change shows at the next paint. The property methods
 * share one set of ids: DescribeProperties publishes them, and the getters and setters switch on
 * them and hand ids they don't handle to TGuiControl.
 */
#include "gui/GuiForm.h"

namespace tortivane {

namespace {

// The ids start at idClassFirst and number upwards in this order, so a name inserted in the middle
// shifts those after it. A new property needs an id here, an entry in DescribeProperties and a
// case in the get and set methods of its kind.
enum : int32_t {
    idCaption = idClassFirst, idCaptSize, idCaptAdjust, idCaptActive, idCaptUnactive, idFontActive, idFontUnactive,
    idIconFill, idIconIndex, idIconPattern, idIconWidth, idIconHeight, idImageIndex, idImagePattern, idShadowSize,
    idShadowColor,
};

}  // namespace

TGuiForm::TGuiForm(TGuiControl* parent) : TGuiControl(parent) {
    CaptActive = MakeFill(true, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFF7D3C6, 0xFFF7D3C6);
    CaptUnactive = MakeFill(true, 0xFFE8DFDC, 0xFFE8DFDC, 0xFFE0C2B7, 0xFFE0C2B7);
    FontActive.SetColors(0xFFCE5D29);
    FontUnactive.SetColors(0xFFB34624);
    IconFill = MakeFill(true, 0xFFE59F79);
    SetBound(2, 300);
    SetBound(3, 200);
    Bkgrnd = MakeFill(true, 0xFFF7DFD6);
    Border = MakeFill(true, 0xFFFFFFFF);
}

// The window is raised before the base class handles the focus. Without the base call it would
// come to the front but the normal focus handling would be skipped.
void TGuiForm::SetFocus() {
    BringToFront();
    TGuiControl::SetFocus();
}

// The drawing area is the control's rectangle less ShadowSize at the right and bottom: a window
// 300 wide with ShadowSize 4 is painted 296 wide.
void TGuiForm::Paint() {
    const TGuiRect r = AbsoluteRect();
    const TGuiRect area{r.Left, r.Top, r.Right - ShadowSize, r.Bottom - ShadowSize};
    if (CaptSize > 0) {
        const TGuiRect bar{area.Left, area.Top, area.Right, area.Top + CaptSize};
        const bool focused = IsFocused();
        // The focus state alone picks the fill. If the picked fill is invisible no bar is drawn;
        // the other fill does not step in.
        if (focused && CaptActive.Visible) GuiFillRect(bar, CaptActive.Colors, fxBlend);
        else if (!focused && CaptUnactive.Visible) GuiFillRect(bar, CaptUnactive.Colors, fxBlend);
    }
    if (ImageIndex != -1 && GuiImage(ImageIndex) != nullptr) {
        TGuiRect body = area;
        // The picture starts on the last row of the bar and is drawn after it, so the two overlap
        // by one pixel. With CaptSize 20 the body begins 19 pixels below the top.
        if (CaptSize > 0) body.Top = area.Top + CaptSize - 1;
        GuiDrawImage(ImageIndex, ImagePattern, float(body.Left), float(body.Top), float(body.Width()),
                     float(body.Height()), Bkgrnd.Colors);
    }
}

// The hit test uses client coordinates, but the drag itself stays in the coordinates of the
// incoming point. Those don't shift as the window moves, so the window's own motion can't feed
// back into the drag.
void TGuiForm::MouseEvent(TGuiPoint point, TMouseKind kind, uint8_t button, uint8_t) {
    if (kind == mkDown && button == mbLeft) {
        const TGuiPoint p = ScreenToClient(point);
        // The ranges are half open, so a CaptSize of 0 or less can never match. Testing Dragging
        // first keeps a second press from replacing the start of a running drag.
        if (!Dragging && p.X >= 0 && p.X < BoundsRect.Width() && p.Y >= 0 && p.Y < CaptSize) {
            Dragging = true;
            DragStart = point;
            DragOrigin = {BoundsRect.Left, BoundsRect.Top};
        }
    } else if (kind == mkUp && button == mbLeft) {
        // Release ends the drag wherever the pointer is, with no test against the caption bar.
        Dragging = false;
    } else if (kind == mkMove && Dragging) {
        // The position is worked out from the start of the drag, not from the previous move, so
        // skipped moves leave no error. With the window at 50, a press at 120 and the pointer now
        // at 135, the new left is 135 + (50 - 120) = 65.
        SetBound(0, WrapAdd(point.X, WrapSub(DragOrigin.X, DragStart.X)));
        SetBound(1, WrapAdd(point.Y, WrapSub(DragOrigin.Y, DragStart.Y)));
    }
}

// The base class describes itself first, so the title and description set afterwards are the ones
// that remain.
void TGuiForm::DescribeProperties() {
    TGuiControl::DescribeProperties();
    ClassTitle = "TGuiForm";
    ClassDescription = "TGuiForm represents a standard window.";
    AddStdProperty("bkgrnd");
    AddStdProperty("border");
    AddProperty("Caption", pkString, "Windows' caption", idCaption);
    AddProperty("CaptSize", pkInteger, "The height of the caption bar", idCaptSize);
    AddProperty("CaptAdjust", pkInteger, "Vertical offset of the caption", idCaptAdjust);
    AddProperty("CaptActive", pkFill, "The caption bar while the window is focused", idCaptActive);
    AddProperty("CaptUnactive", pkFill, "The caption bar of a window without focus", idCaptUnactive);
    AddProperty("FontActive", pkFont, "The caption font while the window is focused", idFontActive);
    AddProperty("FontUnactive", pkFont, "The caption font of a window without focus", idFontUnactive);
    AddProperty("IconFill", pkFill, "The fill of the window's icon", idIconFill);
    AddProperty("IconIndex", pkInteger, "The image of the window's icon", idIconIndex);
    AddProperty("IconPattern", pkInteger, "The pattern of the window's icon", idIconPattern);
    AddProperty("IconWidth", pkInteger, "The width of the window's icon", idIconWidth);
    AddProperty("IconHeight", pkInteger, "The height of the window's icon", idIconHeight);
    AddProperty("ImageIndex", pkInteger, "The background image, -1 for none", idImageIndex);
    AddProperty("ImagePattern", pkInteger, "The pattern of the background image", idImagePattern);
    AddProperty("ShadowSize", pkInteger, "Pixels cut from the right and bottom of the window", idShadowSize);
    AddProperty("ShadowColor", pkColor, "The colour of the window's shadow", idShadowColor);
}

// Fills and fonts are not values here; they are reached through GetPropFill and GetPropFont.
TGuiVariant TGuiForm::GetPropValue(int32_t id) {
    switch (id) {
    case idCaption: return TGuiVariant::Text(Caption);
    case idCaptSize: return TGuiVariant::Int(CaptSize);
    case idCaptAdjust: return TGuiVariant::Int(CaptAdjust);
    case idIconIndex: return TGuiVariant::Int(IconIndex);
    case idIconPattern: return TGuiVariant::Int(IconPattern);
    case idIconWidth: return TGuiVariant::Int(IconWidth);
    case idIconHeight: return TGuiVariant::Int(IconHeight);
    case idImageIndex: return TGuiVariant::Int(ImageIndex);
    case idImagePattern: return TGuiVariant::Int(ImagePattern);
    case idShadowSize: return TGuiVariant::Int(ShadowSize);
    case idShadowColor: return TGuiVariant::UInt(ShadowColor);
    default: return TGuiControl::GetPropValue(id);
    }
}

// Numbers are stored as converted, without a range check; Paint and MouseEvent cope with a
// CaptSize of 0 or less by treating the window as having no bar.
void TGuiForm::SetPropValue(int32_t id, const TGuiVariant& value) {
    switch (id) {
    case idCaption: Caption = value.ToText(); break;
    case idCaptSize: CaptSize = value.ToInt32(); break;
    case idCaptAdjust: CaptAdjust = value.ToInt32(); break;
    case idIconIndex: IconIndex = value.ToInt32(); break;
    case idIconPattern: IconPattern = value.ToInt32(); break;
    case idIconWidth: IconWidth = value.ToInt32(); break;
    case idIconHeight: IconHeight = value.ToInt32(); break;
    case idImageIndex: ImageIndex = value.ToInt32(); break;
    case idImagePattern: ImagePattern = value.ToInt32(); break;
    case idShadowSize: ShadowSize = value.ToInt32(); break;
    case idShadowColor: ShadowColor = value.ToColor(); break;
    default: TGuiControl::SetPropValue(id, value);
    }
}

// Returns the address of the form's own member, so a change made through the pointer alters the
// form directly, and the pointer must not outlive the form.
TGuiFill* TGuiForm::GetPropFill(int32_t id) {
    switch (id) {
    case idCaptActive: return &CaptActive;
    case idCaptUnactive: return &CaptUnactive;
    case idIconFill: return &IconFill;
    default: return TGuiControl::GetPropFill(id);
    }
}

void TGuiForm::AssignPropFill(int32_t id, const TGuiFill& source) {
    // The result of GetPropFill is dereferenced unchecked, so the ids tested here must also be
    // cases in that method.
    if (id == idCaptActive || id == idCaptUnactive || id == idIconFill) *GetPropFill(id) = source;
    else TGuiControl::AssignPropFill(id, source);
}

TGuiFont* TGuiForm::GetPropFont(int32_t id) {
    switch (id) {
    case idFontActive: return &FontActive;
    case idFontUnactive: return &FontUnactive;
    default: return TGuiControl::GetPropFont(id);
    }
}

void TGuiForm::AssignPropFont(int32_t id, const TGuiFont& source) {
    // The same pairing holds for fonts: an id accepted here needs its own case in GetPropFont.
    if (id == idFontActive || id == idFontUnactive) *GetPropFont(id) = source;
    else TGuiControl::AssignPropFont(id, source);
}

}  // namespace tortivane
