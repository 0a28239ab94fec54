// The autoplay's pace. In a window on the real clock it plays as a viewer can follow:
// the pointer glides to where it presses, and it pauses to "think" between gestures (all
// scaled by --speed). Headless, on the virtual clock, it acts as soon as the game has
// settled, a frame or two apart, so that a whole campaign runs as fast as the machine allows.
#pragma once

#include <cstdint>
#include <deque>

#include "autoplay/AutoplayInput.h"

namespace tortivane {

class TForm1;

class TAutoplayPacing {
public:
    TAutoplayPacing(bool paced, double speed) : paced_(paced), speed_(speed > 0 ? speed : 1) {}

    // Queues a gesture; the pause before it is `thinkMs` at a viewer's pace.
    void Push(const TForm1& form, TGesture gesture, uint64_t thinkMs);
    // Delivers every step that is due at `nowMs`.
    void Run(TForm1& form, uint64_t nowMs);
    bool Busy() const { return !queue_.empty(); }
    // A pause of `ms` (a viewer's pace) before the next decision.
    void Wait(uint64_t nowMs, uint64_t ms) { readyAt_ = std::max(readyAt_, nowMs + Scaled(ms)); }
    bool Ready(uint64_t nowMs) const { return queue_.empty() && nowMs >= readyAt_; }
    bool Paced() const { return paced_; }
    // A span of a viewer's pace as this run keeps it.
    uint64_t Scaled(uint64_t ms) const;

private:

    bool paced_;
    double speed_;
    std::deque<TInputStep> queue_;
    uint64_t dueAt_ = 0;     // of the step at the front
    bool dueSet_ = false;
    uint64_t readyAt_ = 0;
};

}  // namespace tortivane
