/*
 * Builds gestures as plain lists of steps, and turns a single step into calls of the form's own
 * event handlers. Building touches no game state: the pacing holds the steps, waits out each one's
 * delay and hands them to DeliverStep, one per call of Run. The delays set here are unscaled.
 */
#include "autoplay/AutoplayInput.h"

#include <cmath>

#include "shell/util/Cp1251.h"
#include "shell/Form1.h"
#include "shell/driver/TestDriver.h"
#include "shell/input/VirtualKeys.h"

namespace tortivane {

namespace {

TInputStep Step(TInputKind kind, int x, int y, TMouseButton button = TMouseButton::Left, uint64_t delayMs = 0) {
    TInputStep step;
    step.kind = kind;
    step.x = x;
    step.y = y;
    step.button = button;
    step.delayMs = delayMs;
    return step;
}

uint8_t HeldBit(TMouseButton button) {
    return button == TMouseButton::Left ? shLeft : button == TMouseButton::Right ? shRight : shMiddle;
}

}  // namespace

TGesture ClickGesture(int x, int y) { return {Step(TInputKind::Click, x, y)}; }

TGesture KeyGesture(uint8_t key) {
    TInputStep step;
    step.kind = TInputKind::Key;
    step.key = key;
    return {step};
}

TGesture TextGesture(const std::string& utf8) {
    TInputStep step;
    step.kind = TInputKind::Text;
    step.text = utf8;
    return {step};
}

TGesture DragGesture(int fromX, int fromY, int turns, int toX, int toY, int steps) {
    TGesture gesture{Step(TInputKind::Move, fromX, fromY),
                     Step(TInputKind::Down, fromX, fromY, TMouseButton::Left, 120)};
    // Each turn is a full right press and release before the left button is let go; zero turns
    // leaves a plain drag.
    for (int turn = 0; turn < turns; ++turn) {
        gesture.push_back(Step(TInputKind::Down, fromX, fromY, TMouseButton::Right, 250));
        gesture.push_back(Step(TInputKind::Up, fromX, fromY, TMouseButton::Right, 60));
    }
    // Zero or negative steps still make one move, straight to the target, and the division below
    // stays valid.
    const int count = std::max(steps, 1);
    for (int i = 1; i <= count; ++i) {
        // Each point is measured from the start, so rounding does not add up and the last lands on
        // the target: 100 to 200 in 4 steps gives 125, 150, 175, 200.
        const double t = double(i) / double(count);
        gesture.push_back(Step(TInputKind::Move, int(std::lround(fromX + (toX - fromX) * t)),
                               int(std::lround(fromY + (toY - fromY) * t)), TMouseButton::Left, 25));
    }
    gesture.push_back(Step(TInputKind::Up, toX, toY, TMouseButton::Left, 120));
    return gesture;
}

// The order and shift state of the window's own events (as the test driver gives them).
void DeliverStep(TForm1& form, const TInputStep& step) {
    switch (step.kind) {
    case TInputKind::Move:
        form.shift = 0;
        form.OnMouseMove(step.x, step.y);
        break;
    case TInputKind::Down:
        form.shift = 0;
        // The pointer arrives with no button held before the press itself.
        form.OnMouseMove(step.x, step.y);
        form.shift = HeldBit(step.button);
        form.OnMouseDown(step.button, step.x, step.y);
        break;
    case TInputKind::Up:
        form.shift = 0;
        form.OnMouseUp(step.button, step.x, step.y);
        break;
    case TInputKind::Click:
        form.shift = 0;
        form.OnMouseMove(step.x, step.y);
        DeliverClick(form, TMouseButton::Left, step.x, step.y);
        break;
    case TInputKind::Key:
        form.OnKeyDown(step.key);
        // Of the Key steps only these four also send a character; typed characters come as Text
        // steps.
        if (step.key == VK_RETURN || step.key == VK_ESCAPE || step.key == VK_BACK || step.key == VK_TAB)
            form.OnKeyPress(step.key);
        form.OnKeyUp(step.key);
        break;
    case TInputKind::Text:
        // One Cp1251 byte per character, with no key down or up; the cast keeps bytes above 127
        // from turning negative.
        for (const char ch : Utf8ToCp1251(step.text)) form.OnKeyPress(uint8_t(ch));
        break;
    }
}

}  // namespace tortivane
