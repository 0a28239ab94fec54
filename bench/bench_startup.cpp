// Start-up time from launch to the end of preloading, without the splash's fixed timing:
// the window's create step, then preloading (data.fgg and gdata.fgg on the loader thread,
// fonts, cursor) until the first screen. Medians of several runs in one process.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "game/GameComposition.h"
#include "shell/Form1.h"
#include "shell/util/PathResolver.h"
#include "shell/platform/Platform.h"

using namespace tortivane;
using Clock = std::chrono::steady_clock;

namespace {

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

}  // namespace

int main(int argc, char** argv) {
    const std::string gameDir = argc > 1 ? argv[1] : TORT_GAMEDIR;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    SetGameFolder(gameDir);
    PlatformInit(true);
    std::vector<double> create, preload, total;
    for (int run = 0; run < runs; ++run) {
        TVirtualClock clock;
        TStartOptions options;
        options.headless = true;
        options.seeded = true;
        TForm1 form(clock, options, GameComposition());
        form.packageFolder = "";
        const auto t0 = Clock::now();
        if (!form.FormCreate()) {
            std::fprintf(stderr, "start-up failed in %s\n", gameDir.c_str());
            return 1;
        }
        const auto t1 = Clock::now();
        // The splash runs on its own fixed timing; skip it without measuring.
        form.ChangeState(ssPreloading);
        const auto t2 = Clock::now();
        while (form.ScreenState == ssPreloading && !form.Terminated()) {
            clock.Advance(10);
            form.ProcessTimers(true);
        }
        const auto t3 = Clock::now();
        if (form.Terminated()) {
            std::fprintf(stderr, "preloading failed\n");
            return 1;
        }
        create.push_back(Ms(t0, t1));
        preload.push_back(Ms(t2, t3));
        total.push_back(Ms(t0, t1) + Ms(t2, t3));
    }
    std::printf("start-up (median of %d runs, headless software renderer)\n", runs);
    std::printf("  create step           %8.1f ms\n", Median(create));
    std::printf("  preloading            %8.1f ms\n", Median(preload));
    std::printf("  launch to first screen%8.1f ms (without the splash's fixed 3.8 s)\n", Median(total));
    PlatformQuit();
    return 0;
}
