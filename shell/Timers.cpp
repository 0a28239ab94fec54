/*
 * Decides from a millisecond clock handed in by the caller whether a callback is due. Both timers
 * move nextDue_ on before calling onTimer, so the next deadline already stands when the callback
 * runs. The frame timer keeps its deadline as a double, because an interval such as 1000 / 60 ms
 * is not whole, and counts frames for a rate refreshed about once a second.
 */
#include "shell/Timers.h"

namespace tortivane {

uint64_t TAsphyreTimer::MsUntilDue(uint64_t now) const {
    if (double(now) >= nextDue_) return 0;
    // Truncating and adding one rounds the wait up: due at 116.7 with now at 100 gives 17, so the
    // caller does not wake early.
    return uint64_t(nextDue_ - double(now)) + 1;
}

bool TAsphyreTimer::Process(uint64_t now, bool ignoreCap) {
    if (!enabled) return false;
    const double interval = 1000.0 / double(MaxFps() > 0 ? MaxFps() : 1);
    if (!ignoreCap && double(now) < nextDue_) return false;
    // Keep a steady cadence, but never try to catch up after a stall.
    nextDue_ = (double(now) - nextDue_ > interval) ? double(now) + interval : nextDue_ + interval;
    if (rateStart_ == 0) rateStart_ = now;
    ++rateFrames_;
    if (now - rateStart_ >= 1000) {
        frameRate_ = rateFrames_ * 1000.0 / double(now - rateStart_);
        rateStart_ = now;
        rateFrames_ = 0;
    }
    if (onTimer) onTimer();
    return true;
}

void TAsphyreTimer::ResetRate(uint64_t now) {
    rateStart_ = now;
    rateFrames_ = 0;
    nextDue_ = double(now);
}

void TSystemTimer::SetEnabled(bool value, uint64_t now) {
    if (value && (!enabled_ || !started_)) {
        nextDue_ = now + interval_;
        started_ = true;
    }
    enabled_ = value;
}

void TSystemTimer::Process(uint64_t now) {
    if (!enabled_) return;
    if (!started_) {
        nextDue_ = now + interval_;
        started_ = true;
        return;
    }
    if (now < nextDue_) return;
    nextDue_ += interval_;
    if (nextDue_ <= now) nextDue_ = now + interval_;
    if (onTimer) onTimer();
}

}  // namespace tortivane
