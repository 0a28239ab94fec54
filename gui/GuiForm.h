// TGuiForm: a screen's window. A caption bar to drag it by, a background picture tinted
// by its fill; focusing anything inside brings it to the front.
#pragma once

#include <string>

#include "gui/GuiControl.h"

namespace tortivane {

class TGuiForm : public TGuiControl {
public:
    explicit TGuiForm(TGuiControl* parent);

    std::string Caption = "TGuiForm";  // stored, not drawn
    int32_t CaptSize = 20;             // 0 or less: no caption bar, no dragging
    int32_t CaptAdjust = 0;
    TGuiFill CaptActive;
    TGuiFill CaptUnactive;
    TGuiFont FontActive;
    TGuiFont FontUnactive;
    TGuiFill IconFill;
    int32_t IconIndex = -1;
    int32_t IconPattern = 0;
    int32_t IconWidth = 12;
    int32_t IconHeight = 12;
    int32_t ImageIndex = -1;
    int32_t ImagePattern = 0;
    int32_t ShadowSize = 4;
    uint32_t ShadowColor = 0x40000000;

    bool Dragging = false;
    TGuiPoint DragStart;
    TGuiPoint DragOrigin;

    void SetFocus() override;
    void Paint() override;
    void MouseEvent(TGuiPoint point, TMouseKind kind, uint8_t button, uint8_t shift) override;

    void DescribeProperties() override;
    TGuiVariant GetPropValue(int32_t id) override;
    void SetPropValue(int32_t id, const TGuiVariant& value) override;
    TGuiFill* GetPropFill(int32_t id) override;
    void AssignPropFill(int32_t id, const TGuiFill& source) override;
    TGuiFont* GetPropFont(int32_t id) override;
    void AssignPropFont(int32_t id, const TGuiFont& source) override;
};

}  // namespace tortivane
