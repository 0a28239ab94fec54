// TGuiScroll: the vertical scroll bar a list box makes for itself. Position runs from 0
// (top) to 1 (bottom); arrow buttons move it by Step, the track by Page, the thumb drags.
#pragma once

#include "gui/GuiControl.h"

namespace tortivane {

class TGuiScroll : public TGuiControl {
public:
    explicit TGuiScroll(TGuiControl* parent);

    TGuiFill ButtonFill;
    uint32_t ArrowColor = 0xFFC56A31;
    TGuiFill TrackFill;
    TGuiFill PressedFill;
    bool UpPressed = false, DownPressed = false, ThumbPressed = false;
    TGuiPoint PressPoint;
    double PressPosition = 0;
    double Position = 0.5;
    double Step = 0.1;
    double Page = 0.25;
    TGuiNotifyEvent OnChange;
    uint32_t FrameColor = 0xFFB99D7F;

    // Parts of the bar in GUI coordinates, as (left, top, right, bottom).
    TGuiRect UpButton() const;
    TGuiRect DownButton() const;
    TGuiRect Thumb() const;
    TGuiRect Track() const;
    // Pixels the thumb travels from top to bottom.
    int32_t Travel() const;

    void Paint() override;
    void MouseEvent(TGuiPoint point, TMouseKind kind, uint8_t button, uint8_t shift) override;
    void DescribeProperties() override;

private:
    void SetPosition(double value);
    void PaintButton(const TGuiRect& b, bool held, bool up);
    void PaintBevel(const TGuiRect& b, const TGuiFill& fill);
    void PaintSkin(const TGuiRect& r, int32_t tag);
};

}  // namespace tortivane
