// TGuiPaint: a filled, framed surface the game can draw on through OnPaint.
#pragma once

#include <functional>

#include "gui/GuiControl.h"

namespace tortivane {

class TGuiPaint : public TGuiControl {
public:
    explicit TGuiPaint(TGuiControl* parent);

    // Called during the paint with the control's absolute rectangle.
    std::function<void(TGuiControl* sender, const TGuiRect& rect)> OnPaint;

    void Paint() override;
    void DescribeProperties() override;
};

}  // namespace tortivane
