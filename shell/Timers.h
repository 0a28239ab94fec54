// The frame timer (a frame cap and a measured rate) and the periodic system timers.
// Both fire from the main loop when the clock says they are due.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

namespace tortivane {

class TAsphyreTimer {
public:
    bool enabled = false;
    std::function<void()> onTimer;

    // Written by the loader thread, read by the main loop.
    void SetMaxFps(int fps) { maxFps_.store(fps); }
    int MaxFps() const { return maxFps_.load(); }

    // Milliseconds until the next frame is due (0 = now).
    uint64_t MsUntilDue(uint64_t now) const;
    // Runs one frame when due (or always when `ignoreCap`); returns whether it ran.
    bool Process(uint64_t now, bool ignoreCap);
    double FrameRate() const { return frameRate_; }
    void ResetRate(uint64_t now);

private:
    std::atomic<int> maxFps_{100};
    double nextDue_ = 0;
    uint64_t rateStart_ = 0;
    int rateFrames_ = 0;
    double frameRate_ = 0;
};

class TSystemTimer {
public:
    TSystemTimer(uint32_t intervalMs, bool enabled) : interval_(intervalMs), enabled_(enabled) {}
    std::function<void()> onTimer;

    bool Enabled() const { return enabled_; }
    // Like a window timer: enabling starts a full period from `now`.
    void SetEnabled(bool value, uint64_t now);
    uint32_t Interval() const { return interval_; }
    // Fires once when a period has passed; missed periods are not made up.
    void Process(uint64_t now);

private:
    uint32_t interval_;
    bool enabled_;
    uint64_t nextDue_ = 0;
    bool started_ = false;
};

}  // namespace tortivane
