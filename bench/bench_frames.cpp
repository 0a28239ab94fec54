// The cost of a frame in each front-end state: 2,000 frames of each, headless on the
// software renderer, through the whole frame tick (state dispatch, recipe, GUI, present).
// Prints the median and the 95th percentile of the thread's CPU time per frame against
// a goal of 3 ms. The splash runs its fixed course once, from the start.
// Usage: bench_frames [GAMEDIR] [FRAMES]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "game/GameComposition.h"
#include "shell/Form1.h"
#include "shell/PathResolver.h"
#include "shell/platform/Platform.h"

using namespace tortivane;
using bench::CpuMs;
using bench::Percentile;
namespace fs = std::filesystem;

namespace {

constexpr double GoalMs = 3.0;

// Runs frames while `keepGoing` holds (at most `count`), timing each frame tick.
template <typename Keep>
std::vector<double> TimeFrames(TForm1& form, TVirtualClock& clock, int count, Keep keepGoing) {
    std::vector<double> times;
    for (int i = 0; i < count && keepGoing() && !form.Terminated(); ++i) {
        clock.Advance(10);
        const double start = CpuMs();
        form.ProcessTimers(true);
        times.push_back(CpuMs() - start);
    }
    return times;
}

bool Report(const char* name, const std::vector<double>& times) {
    const double p95 = Percentile(times, 95);
    std::printf("  %-20s %6zu frames   p50 %6.3f ms   p95 %6.3f ms%s\n", name, times.size(), Percentile(times, 50), p95,
                p95 <= GoalMs ? "" : "   above the goal");
    return p95 <= GoalMs;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string source = argc > 1 ? argv[1] : TORT_GAMEDIR;
    const int frames = argc > 2 ? std::max(1, std::atoi(argv[2])) : 2000;
    // A private copy: some screens write Config.cfg when they are left.
    const fs::path folder = fs::temp_directory_path() / "bench-frames";
    fs::remove_all(folder);
    fs::copy(source, folder, fs::copy_options::recursive);
    SetGameFolder(folder.string());
    PlatformInit(true);

    TVirtualClock clock;
    TStartOptions options;
    options.headless = true;
    options.seeded = true;
    bool allWithin = true;
    {
        TForm1 form(clock, options, GameComposition());
        form.packageFolder = "";
        if (!form.FormCreate()) {
            std::fprintf(stderr, "start-up failed in %s\n", folder.c_str());
            return 1;
        }
        std::printf("frame tick, CPU time per frame (headless software renderer, goal p95 <= %.0f ms)\n", GoalMs);
        allWithin &= Report("ssSplash", TimeFrames(form, clock, 100000, [&] { return form.ScreenState == ssSplash; }));
        TimeFrames(form, clock, 100000, [&] { return form.ScreenState == ssPreloading; });

        const uint8_t states[] = {ssEnterName,       ssMainMenu,     ssChangePlayer, ssCreatePlayer,
                                  ssDeletePlayer,    ssHighscores,   ssClearHighscores, ssOptions,
                                  ssCredits,         ssHowToPlay,    ssExitGameConfirm, ssExitPromo};
        for (const uint8_t state : states) {
            form.ChangeState(state);
            TimeFrames(form, clock, 50, [] { return true; });  // textures made, fades over
            allWithin &= Report(ScreenStateName(state).c_str(), TimeFrames(form, clock, frames, [&] {
                return form.ScreenState == state;
            }));
        }
    }
    PlatformQuit();
    fs::remove_all(folder);
    std::printf(allWithin ? "every state within the goal\n" : "some state above the goal\n");
    return 0;
}
