// TGuiGauge: a progress bar, or (with a tag) an image strip of up to eight segments, the
// game's volume display.
#pragma once

#include <string>

#include "gui/GuiControl.h"

namespace tortivane {

class TGuiGauge : public TGuiControl {
public:
    explicit TGuiGauge(TGuiControl* parent);

    std::string Caption = "Gauge";
    int32_t Theta = 50;
    int32_t MinValue = 0;
    int32_t MaxValue = 100;
    bool ShowText = true;
    uint8_t Alignment = 0;

    // Image mode: segments shown for a value (one per 25, at most eight).
    static int32_t SegmentsShown(int32_t theta);
    // Bar mode: the bar's width in pixels for a control of width `width`; 0 when the
    // range is empty.
    int32_t BarWidth(int32_t width) const;

    void Paint() override;
    void DescribeProperties() override;
    TGuiVariant GetPropValue(int32_t id) override;
    void SetPropValue(int32_t id, const TGuiVariant& value) override;

private:
    void PaintBar(const TGuiRect& r);
    void PaintImages(const TGuiRect& r, int32_t tag);
};

}  // namespace tortivane
