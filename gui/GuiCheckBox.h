// TGuiCheckBox: a 13 x 13 box with a check mark and a caption.
#pragma once

#include <string>

#include "gui/GuiControl.h"

namespace tortivane {

class TGuiCheckBox : public TGuiControl {
public:
    explicit TGuiCheckBox(TGuiControl* parent);

    bool Checked = true;
    std::string Caption = "TGuiCheckBox";
    int32_t TextAdjust = 0;
    uint32_t CheckColor = 0xFFBD4F62;
    int32_t HorizSpace = 0;
    bool Pressed = false;
    TGuiNotifyEvent OnChange;

    // Raises OnChange when the state changes.
    void SetChecked(bool flag);

    void Paint() override;
    void MouseEvent(TGuiPoint point, TMouseKind kind, uint8_t button, uint8_t shift) override;

    void DescribeProperties() override;
    TGuiVariant GetPropValue(int32_t id) override;
    void SetPropValue(int32_t id, const TGuiVariant& value) override;
};

}  // namespace tortivane
