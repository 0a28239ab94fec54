// TGuiRadioButton: a round button; the checked one of a group unchecks its siblings.
#pragma once

#include <string>

#include "gui/GuiControl.h"

namespace tortivane {

class TGuiRadioButton : public TGuiControl {
public:
    explicit TGuiRadioButton(TGuiControl* parent);

    bool Checked = false;
    std::string Caption = "TGuiRadioButton";
    int32_t TextAdjust = 0;
    uint32_t BorderColor = 0xFFB99D7F;
    uint32_t CheckColor = 0xFFD82F3A;
    uint32_t OverColor = 0x80FC97B2;
    int32_t HorizSpace = 2;
    int32_t GroupIndex = 0;
    bool Pressed = false;
    TGuiNotifyEvent OnChange;

    // Checking unchecks the radio buttons of the same parent and group.
    void SetChecked(bool flag);

    void Paint() override;
    void MouseEvent(TGuiPoint point, TMouseKind kind, uint8_t button, uint8_t shift) override;

    void DescribeProperties() override;
    TGuiVariant GetPropValue(int32_t id) override;
    void SetPropValue(int32_t id, const TGuiVariant& value) override;
};

}  // namespace tortivane
