// TGuiTaskbar: the root of the control tree. It spans the 800 x 600 GUI space, holds the
// screen forms of the GUI file and routes the pointer: capture while a press is held,
// hover (enter and leave) otherwise.
#pragma once

#include <string>

#include "gui/GuiControl.h"

namespace tortivane {

class TGuiTaskbar : public TGuiControl {
public:
    explicit TGuiTaskbar(TGuiControl* parent = nullptr);

    TGuiPoint LastPoint;
    uint8_t LastButton = 0;
    uint8_t LastShift = 0;
    TGuiControl* HoverControl = nullptr;
    TGuiControl* CapturedControl = nullptr;
    // Presses minus releases seen by the router. A press over empty space does not count
    // but its release does, so it can go below zero and stay there.
    int32_t PressCount = 0;

    // Reads a GUI file (a logical, Windows-style path); false when it cannot be read or
    // the stream is bad (whatever was built stays).
    bool LoadFromFile(const std::string& logicalPath);

    // Pointer entry points; x and y are already in GUI coordinates.
    void MouseDown(uint8_t button, uint8_t shift, TGuiPoint point);
    void MouseUp(uint8_t button, uint8_t shift, TGuiPoint point);
    void MouseMove(uint8_t shift, TGuiPoint point);
    void Click();
    void DblClick();
    void KeyDown(uint8_t key, uint8_t shift);
    void KeyUp(uint8_t key, uint8_t shift);
    void KeyPress(uint8_t character);

    TGuiControl* ControlAt(TGuiPoint point) override;
    // The router.
    void MouseEvent(TGuiPoint point, TMouseKind kind, uint8_t button, uint8_t shift) override;
    void DescribeProperties() override;

protected:
    void ForgetControl(const TGuiControl* control) override;

private:
    void Store(uint8_t button, uint8_t shift, TGuiPoint point);
};

}  // namespace tortivane
