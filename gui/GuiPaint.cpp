/*
 * Draws the background, then whatever the OnPaint handler adds, then the border, so the frame
 * stays on top of the handler's drawing.
 */
#include "gui/GuiPaint.h"

namespace tortivane {

TGuiPaint::TGuiPaint(TGuiControl* parent) : TGuiControl(parent) {
    SetBound(2, 120);
    SetBound(3, 120);
    Bkgrnd = MakeFill(true, 0xFFFFFFFF);
    Border = MakeFill(true, 0xFFB99D7F);
}

void TGuiPaint::Paint() {
    const TGuiRect r = AbsoluteRect();
    // Hiding the background or the border does not stop OnPaint.
    if (Bkgrnd.Visible) GuiFillRect(r, Bkgrnd.Colors, DrawFx);
    if (OnPaint) OnPaint(this, r);
    if (Border.Visible) GuiFrameRect(r, Border.Colors, DrawFx);
}

void TGuiPaint::DescribeProperties() {
    TGuiControl::DescribeProperties();
    ClassTitle = "TGuiPaint";
    ClassDescription = "This component can be used to paint on.";
    AddStdProperty("bkgrnd");
    AddStdProperty("border");
}

}  // namespace tortivane
