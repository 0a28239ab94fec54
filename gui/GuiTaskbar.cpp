/*
 * Feeds pointer and key input into the control tree and decides which control gets each pointer
 * event. The entry points store the point, button and shift state and dispatch to the root itself;
 * MouseEvent then forwards to the captured control or to the one under the pointer. Capture, hover
 * and the press count are the state carried from one event to the next.
 */
#include "gui/GuiTaskbar.h"

#include <vector>

#include "gui/GuiForm.h"
#include "shell/util/FileBytes.h"
#include "shell/util/PathResolver.h"

namespace tortivane {

TGuiTaskbar::TGuiTaskbar(TGuiControl* parent) : TGuiControl(parent) {
    SetBound(2, 800);
    SetBound(3, 600);
}

void TGuiTaskbar::DescribeProperties() {
    TGuiControl::DescribeProperties();
    ClassTitle = "TGuiTaskbar";
    ClassDescription = "The root of the control tree";
}

bool TGuiTaskbar::LoadFromFile(const std::string& logicalPath) {
    std::vector<uint8_t> bytes;
    if (ReadWholeFile(ResolveGamePath(logicalPath), bytes) != TFileRead::Read) return false;
    return LoadFromStream(bytes);
}

void TGuiTaskbar::Store(uint8_t button, uint8_t shift, TGuiPoint point) {
    LastPoint = point;
    LastButton = button;
    LastShift = shift;
}

void TGuiTaskbar::MouseDown(uint8_t button, uint8_t shift, TGuiPoint point) {
    Store(button, shift, point);
    DispatchMouse(LastPoint, mkDown, LastButton, LastShift);
}

void TGuiTaskbar::MouseUp(uint8_t button, uint8_t shift, TGuiPoint point) {
    Store(button, shift, point);
    DispatchMouse(LastPoint, mkUp, LastButton, LastShift);
}

void TGuiTaskbar::MouseMove(uint8_t shift, TGuiPoint point) {
    Store(mbNone, shift, point);
    DispatchMouse(LastPoint, mkMove, LastButton, LastShift);
}

// A click brings no data of its own, so it reuses the point, button and shift state of the last
// press, release or move.
void TGuiTaskbar::Click() { DispatchMouse(LastPoint, mkClick, LastButton, LastShift); }
void TGuiTaskbar::DblClick() { DispatchMouse(LastPoint, mkDblClick, LastButton, LastShift); }

void TGuiTaskbar::KeyDown(uint8_t key, uint8_t shift) { DispatchKey(key, kkDown, shift); }
void TGuiTaskbar::KeyUp(uint8_t key, uint8_t shift) { DispatchKey(key, kkUp, shift); }
void TGuiTaskbar::KeyPress(uint8_t character) { DispatchKey(character, kkChar, 0); }

// A hit on the root itself counts as empty space, so the router does not pick the root as hover,
// capture or target.
TGuiControl* TGuiTaskbar::ControlAt(TGuiPoint point) {
    TGuiControl* hit = TGuiControl::ControlAt(point);
    return hit == this ? nullptr : hit;
}

// Say a press on A is released over B. B gets mkEnter, A gets mkUp through the capture, and then A
// gets mkLeave and B becomes the hover control. While a press is held, hover stands still.
void TGuiTaskbar::MouseEvent(TGuiPoint point, TMouseKind kind, uint8_t button, uint8_t shift) {
    TGuiControl* hit = ControlAt(point);
    // Chosen before the capture changes below, so the release that ends a capture still reaches
    // the captured control.
    TGuiControl* target = CapturedControl != nullptr ? CapturedControl : hit;
    if (kind == mkDown && hit != nullptr) {
        // Only the first press sets focus and capture; a second button pressed meanwhile goes to
        // the same captured control.
        if (PressCount <= 0) {
            hit->SetFocus();
            CapturedControl = hit;
        }
        if (auto* form = dynamic_cast<TGuiForm*>(CapturedControl)) form->SetFocus();
        ++PressCount;
    }
    if (kind == mkUp) {
        --PressCount;
        if (PressCount <= 0) CapturedControl = nullptr;
    }
    if (PressCount <= 0 && hit != nullptr && hit != HoverControl) hit->DispatchMouse(point, mkEnter, button, shift);
    // Enabled is tested here for the event itself, but not by this method for the enter and leave
    // notices.
    if (target != nullptr && target->Enabled) target->DispatchMouse(point, kind, button, shift);
    if (PressCount <= 0 && hit != HoverControl) {
        if (HoverControl != nullptr) HoverControl->DispatchMouse(point, mkLeave, button, shift);
        HoverControl = hit;
    }
}

// Clears the raw pointers the router keeps into the tree, so it sends nothing more to that control
// through them. PressCount stays as it is, since the button may still be down.
void TGuiTaskbar::ForgetControl(const TGuiControl* control) {
    if (HoverControl == control) HoverControl = nullptr;
    if (CapturedControl == control) CapturedControl = nullptr;
}

}  // namespace tortivane
