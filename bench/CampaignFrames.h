// A whole campaign played by the autoplay (game --autoplay --seed N), headless on the
// virtual clock with every frame drawn: each frame tick's CPU time is kept under the
// state the frame ran in, so that every state a player passes through is measured as
// often as a player meets it, loading frames and pop-ups included.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "autoplay/Autoplay.h"
#include "shell/Form1.h"
#include "shell/ScreenState.h"

namespace tortivane::bench {

struct TCampaignFrames {
    std::vector<std::string> order;                   // states in the order first met
    std::map<std::string, std::vector<double>> times;  // CPU ms per frame tick
    bool finished = false;
    std::string message;
    double virtualMinutes = 0;
};

// The renovation's completion counts apart from its play: the fireworks have a goal of
// their own, the finished picture's flight and the plant growing are other work.
inline std::string FrameStateName(const TForm1& form) {
    std::string name = ScreenStateName(form.ScreenState);
    if (form.ScreenState != ssExtraGame) return name;
    switch (form.PuzzleState) {
    case 0: return name;
    case 1: return name + " fireworks";
    case 2: return name + " flight";
    default: return name + " plant";
    }
}

inline TCampaignFrames PlayCampaign(TForm1& form, TVirtualClock& clock, uint32_t seed) {
    TAutoplayOptions options;
    options.seed = seed;
    TAutoplay autoplay(form, options);
    TCampaignFrames frames;
    const uint64_t start = clock.NowMs();
    while (!form.Terminated() && autoplay.Outcome() == TAutoplayOutcome::Playing) {
        const std::string state = FrameStateName(form);
        clock.Advance(10);
        const double before = CpuMs();
        form.ProcessTimers(true);
        const double ms = CpuMs() - before;
        auto [slot, added] = frames.times.try_emplace(state);
        if (added) frames.order.push_back(state);
        slot->second.push_back(ms);
        autoplay.Frame();
    }
    frames.finished = autoplay.Outcome() == TAutoplayOutcome::Finished;
    frames.message = autoplay.Message();
    frames.virtualMinutes = double(clock.NowMs() - start) / 60000.0;
    return frames;
}

}  // namespace tortivane::bench
