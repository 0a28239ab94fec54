#include "autoplay/AutoplayPacing.h"

#include <algorithm>
#include <cmath>

#include "shell/Form1.h"

namespace tortivane {

namespace {

// Headless, every pause shrinks to this share of a viewer's pace: the game still sees
// presses in separate frames, in the order a person makes them.
constexpr double HeadlessShare = 0.1;
constexpr int GlideSteps = 12;
constexpr uint64_t GlideStepMs = 20;

}  // namespace

uint64_t TAutoplayPacing::Scaled(uint64_t ms) const {
    return uint64_t(std::llround(double(ms) * (paced_ ? 1.0 / speed_ : HeadlessShare)));
}

void TAutoplayPacing::Push(const TForm1& form, TGesture gesture, uint64_t thinkMs) {
    if (gesture.empty()) return;
    const TInputStep& first = gesture.front();
    const bool pointer = first.kind != TInputKind::Key && first.kind != TInputKind::Text;
    // In a window the pointer glides over to where the hand goes next.
    if (paced_ && pointer) {
        const int fromX = form.MouseX, fromY = form.MouseY;
        for (int i = 1; i <= GlideSteps; ++i) {
            TInputStep move;
            move.kind = TInputKind::Move;
            move.x = fromX + (first.x - fromX) * i / GlideSteps;
            move.y = fromY + (first.y - fromY) * i / GlideSteps;
            move.delayMs = i == 1 ? thinkMs : GlideStepMs;
            queue_.push_back(move);
        }
        gesture.front().delayMs = 80;
    } else {
        gesture.front().delayMs = thinkMs;
    }
    for (TInputStep& step : gesture) queue_.push_back(std::move(step));
}

void TAutoplayPacing::Run(TForm1& form, uint64_t nowMs) {
    while (!queue_.empty()) {
        if (!dueSet_) {
            dueAt_ = nowMs + Scaled(queue_.front().delayMs);
            dueSet_ = true;
        }
        if (nowMs < dueAt_) return;
        const TInputStep step = queue_.front();
        queue_.pop_front();
        dueSet_ = false;
        DeliverStep(form, step);
        // One step a frame: the game handles each as it would a person's.
        return;
    }
}

}  // namespace tortivane
