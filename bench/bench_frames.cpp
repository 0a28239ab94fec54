// The cost of a frame in every state of the game, headless on the software renderer,
// through the whole frame tick (state dispatch, recipe, GUI, present): the CPU time of
// each frame tick, its median, 95th percentile and maximum, against a goal of 3 ms at the
// 95th percentile (the renovation's fireworks 10 ms).
//
// First a whole campaign as the autoplay plays it (seed 5, every frame drawn): every state
// a player meets, as often as a player meets it; then the peak resident memory of that
// campaign (goal 250 MB). Then the worst cases, 2,000 frames of each: every front-end
// screen; the splash's fixed course from the start; the busiest scene of the game with an
// element found every second (its find-list line fading, the lines below sliding up, its
// picture popping out) and an advice sparkling; the narrator over it; the map at its
// busiest; the cook school's board with swaps and its cake; the renovation puzzle with a
// tile carried, then its fireworks.
// Usage: bench_frames [GAMEDIR] [FRAMES] [--no-campaign | --campaign-only]
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "CampaignFrames.h"
#include "cookschool/CookSchool.h"
#include "extragames/PuzzleTiles.h"
#include "extragames/Renovation.h"
#include "game/GameComposition.h"
#include "play/Advice.h"
#include "play/Campaign.h"
#include "play/GameClasses.h"
#include "play/LevelMap.h"
#include "play/SceneClicks.h"
#include "play/SceneHooks.h"
#include "shell/Form1.h"
#include "shell/util/PathResolver.h"
#include "shell/driver/TestHooks.h"
#include "shell/platform/Platform.h"
#include "shell/platform/ProcessMemory.h"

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

constexpr double FireworksGoalMs = 10.0;
constexpr double MemoryGoalMb = 250.0;

void TableHead() { std::printf("  %-24s %8s %8s %8s %8s\n", "state", "frames", "p50 ms", "p95 ms", "max ms"); }

bool Report(const std::string& name, const std::vector<double>& times, double goalMs = GoalMs) {
    const double p95 = Percentile(times, 95);
    std::printf("  %-24s %8zu %8.3f %8.3f %8.3f%s\n", name.c_str(), times.size(), Percentile(times, 50), p95,
                times.empty() ? 0.0 : *std::max_element(times.begin(), times.end()),
                p95 <= goalMs ? "" : "   above the goal");
    return p95 <= goalMs;
}

// The level and scene with the most placed objects.
std::pair<int, int> BusiestScene(TForm1& form, size_t& objects) {
    std::pair<int, int> busiest{0, 0};
    objects = 0;
    for (int level = 0; level < CampaignLevels; ++level) {
        if (!StartLevel(form, level)) continue;
        for (int scene = 0; scene < form.LocationsInfo[size_t(level)].sceneCount; ++scene) {
            TLevelMap map;
            if (LoadCurrentScene(form, scene, map) && map.Map.objects.size() > objects) {
                objects = map.Map.objects.size();
                busiest = {level, scene};
            }
        }
    }
    return busiest;
}

// Finds every copy of the first element still listed, as presses on them would.
void FindNextElement(TForm1& form) {
    TLevelMap* scene = form.LevelMap.get();
    if (scene == nullptr) return;
    for (int e = 0; e < scene->ElementCount; ++e) {
        const TElementSlot& element = scene->Elements[size_t(e)];
        if (element.found) continue;
        for (const TCopySlot& copy : element.copies) {
            for (int i = 0; i < form.SpriteEngine->Count(); ++i) {
                auto* item = dynamic_cast<TSearchItem*>(form.SpriteEngine->Items(i));
                if (item != nullptr && !item->IsDead() && copy.objectIndex >= 0 && item->itemValue == copy.objectIndex)
                    ElementFound(form, *item);
            }
        }
        return;
    }
}

// The scene: one element found and one advice every 100 frames, the last element kept so
// the scene stays open; the once-per-player hints count as seen so that no pop-up comes.
bool BenchScene(TForm1& form, TVirtualClock& clock, int frames) {
    size_t objects = 0;
    const auto [level, sceneIndex] = BusiestScene(form, objects);
    TPlayerRecord& player = form.CurrentPlayer();
    for (const int kind : {2, 3, 17, 24}) MarkHintSeen(player, kind);
    std::string error;
    if (!StartLevelHook.run(form, {std::to_string(level), std::to_string(sceneIndex)}, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    TimeFrames(form, clock, 100000, [&] { return form.ScreenState != ssLevel; });
    TimeFrames(form, clock, 100, [] { return true; });  // the fade-in over
    const int finds = form.LevelMap ? form.LevelMap->ElementCount - 1 : 0;
    std::printf("  (level %d scene %d: %zu objects, %d elements found one a second)\n", level, sceneIndex, objects, finds);
    std::vector<double> times;
    for (int find = 0; find < finds && int(times.size()) < frames; ++find) {
        FindNextElement(form);
        ShowAdvice(form);
        const std::vector<double> some = TimeFrames(form, clock, 100, [&] { return form.ScreenState == ssLevel; });
        times.insert(times.end(), some.begin(), some.end());
    }
    return Report("ssLevel", times);
}

// The narrator speaking the first hint over the busiest scene (left open by BenchScene):
// timed from the moment it stands, while its bubble fades in and it talks.
bool BenchHint(TForm1& form, TVirtualClock& clock, int frames) {
    if (form.ScreenState != ssLevel) return true;
    form.ShowHint(2);
    TimeFrames(form, clock, 100, [] { return true; });  // risen
    return Report("ssLevelHint", TimeFrames(form, clock, std::min(frames, 700), [&] {
        return form.ScreenState == ssLevelHint;
    }));
}

// The town map at its busiest: a level of three scenes with a ticket held, so the cook
// school is open too and every open scene's light and sign are drawn twice; the pointer
// sweeps over the buildings so that they light up under it.
bool BenchMap(TForm1& form, TVirtualClock& clock, int frames) {
    TPlayerRecord& player = form.CurrentPlayer();
    MarkHintSeen(player, 15);
    if (!StartLevel(form, 2)) return false;
    player.renovationUnlocked = 0;
    player.ticketFound = 1;
    std::string error;
    if (!RequestModeHook.run(form, {"map"}, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    TimeFrames(form, clock, 100000, [&] { return form.ScreenState != ssMap; });
    TimeFrames(form, clock, 100, [] { return true; });  // the fade-in over
    std::vector<double> times;
    for (int i = 0; i < frames && form.ScreenState == ssMap; ++i) {
        form.MouseX = (i * 7) % 650;
        form.MouseY = (i * 13) % 600;
        const std::vector<double> one = TimeFrames(form, clock, 1, [&] { return form.ScreenState == ssMap; });
        times.insert(times.end(), one.begin(), one.end());
    }
    return Report("ssMap", times);
}

// The cook school: the board with the pointer sweeping over the pieces and a swap every
// 50 frames (the advice's move, so lines shake, drop and refill); then the cake phase, the
// slots made full: pieces shrinking, the board sliding out, the ingredients flying, the cake.
bool BenchCookSchool(TForm1& form, TVirtualClock& clock, int frames) {
    TPlayerRecord& player = form.CurrentPlayer();
    for (const int kind : {16, 18}) MarkHintSeen(player, kind);
    if (!StartLevel(form, 4)) return false;
    player.ticketFound = 1;
    std::string error;
    if (!RequestModeHook.run(form, {"cookschool"}, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    TimeFrames(form, clock, 100000, [&] { return form.ScreenState != ssCookSchool; });
    TimeFrames(form, clock, 300, [] { return true; });  // the board in, the pieces landed
    std::vector<double> times;
    for (int i = 0; i < frames && form.ScreenState == ssCookSchool; ++i) {
        TCookSchool* school = CookSchoolOf(form);
        if (school == nullptr) break;
        form.MouseX = 97 + (i * 7) % 464;
        form.MouseY = 30 + (i * 13) % 464;
        if (i % 50 == 0) {
            if (const auto move = school->board.FindMove()) {
                const int a = school->board.PieceAt(move->from), b = school->board.PieceAt(move->to);
                if (a >= 0 && b >= 0) {
                    school->board.ClickPiece(a);
                    school->board.ClickPiece(b);
                }
            }
        }
        const std::vector<double> one = TimeFrames(form, clock, 1, [&] { return form.ScreenState == ssCookSchool; });
        times.insert(times.end(), one.begin(), one.end());
    }
    bool within = Report("ssCookSchool board", times);
    TCookSchool* school = CookSchoolOf(form);
    if (school == nullptr) return false;
    for (TIngredientSlot& slot : school->board.slots) slot.progress = slot.required;
    within &= Report("ssCookSchool cake", TimeFrames(form, clock, 700, [&] { return form.ScreenState == ssCookSchool; }));
    return within;
}

// The renovation puzzle of level 1: the tiles waiting with one carried over the picture
// under the sweeping pointer; then, every tile in, the fireworks while the finished
// picture fades in (goal 10 ms: up to five bursts a second at once).
bool BenchRenovation(TForm1& form, TVirtualClock& clock, int frames) {
    MarkHintSeen(form.CurrentPlayer(), 19);
    if (!StartLevel(form, 0)) return false;
    form.CurrentPlayer().renovationInProgress = 0;
    std::string error;
    if (!RequestModeHook.run(form, {"extragame2"}, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    TimeFrames(form, clock, 100000, [&] { return form.ScreenState != ssExtraGame; });
    TimeFrames(form, clock, 100, [] { return true; });  // the fade-in over
    TRenovation* renovation = RenovationOf(form);
    if (renovation == nullptr) return false;
    TPuzzle& puzzle = renovation->puzzle;
    const TPuzzleTile& first = puzzle.tiles[size_t(puzzle.dealOrder[0])];
    PickUpTileAt(form, int(first.x), int(first.y));
    std::vector<double> times;
    for (int i = 0; i < frames && form.ScreenState == ssExtraGame; ++i) {
        form.MouseX = 60 + (i * 7) % 500;
        form.MouseY = 80 + (i * 13) % 400;
        const std::vector<double> one = TimeFrames(form, clock, 1, [&] { return form.ScreenState == ssExtraGame; });
        times.insert(times.end(), one.begin(), one.end());
    }
    bool within = Report("ssExtraGame", times);
    DropCarriedTile(form);
    // Every tile dropped on its home, as the player would.
    for (int guard = 0; !puzzle.Finished() && guard < 1000; ++guard) {
        for (int position = 0; position < puzzle.nextDeal; ++position) {
            TPuzzleTile& tile = puzzle.tiles[size_t(puzzle.dealOrder[size_t(position)])];
            if (!tile.toPlace) continue;
            tile.carried = true;
            tile.quarterTurns = 0;
            tile.x = tile.homeX + tile.width / 2.0 - 2;
            tile.y = tile.homeY + tile.height / 2.0 - 2;
            DropCarriedTile(form);
        }
    }
    within &= Report("ssExtraGame fireworks", TimeFrames(form, clock, frames, [&] { return form.PuzzleState == 1; }),
                     FireworksGoalMs);
    return within;
}

// The autoplay's campaign in a form of its own, from a new player to the highscores.
bool BenchCampaign(TVirtualClock& clock, const TStartOptions& options, uint32_t seed) {
    TForm1 form(clock, options, GameComposition());
    form.packageFolder = "";
    if (!form.FormCreate()) {
        std::fprintf(stderr, "start-up failed\n");
        return false;
    }
    std::printf("a whole campaign, autoplay seed %u, every frame drawn\n", unsigned(seed));
    const bench::TCampaignFrames frames = bench::PlayCampaign(form, clock, seed);
    TableHead();
    bool within = true;
    for (const std::string& state : frames.order)
        within &= Report(state, frames.times.at(state), state.ends_with(" fireworks") ? FireworksGoalMs : GoalMs);
    const double peakMb = double(ReadProcessMemory().peakKb) / 1024.0;
    std::printf("  campaign %s after %.1f virtual minutes%s%s\n", frames.finished ? "finished" : "NOT finished",
                frames.virtualMinutes, frames.message.empty() ? "" : ": ", frames.message.c_str());
    std::printf("  peak resident memory %.1f MB (goal <= %.0f MB)%s\n", peakMb, MemoryGoalMb,
                peakMb <= MemoryGoalMb ? "" : "   above the goal");
    return within && frames.finished && peakMb <= MemoryGoalMb;
}

// A private copy of the game folder: some screens write Config.cfg when they are left.
fs::path FreshCopy(const std::string& source) {
    const fs::path folder = fs::temp_directory_path() / ("bench-frames-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::copy(source, folder, fs::copy_options::recursive);
    SetGameFolder(folder.string());
    return folder;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> positional;
    bool campaign = true, worstCases = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--no-campaign") campaign = false;
        else if (arg == "--campaign-only") worstCases = false;
        else positional.push_back(arg);
    }
    const std::string source = positional.size() > 0 ? positional[0] : TORT_GAMEDIR;
    const int frames = positional.size() > 1 ? std::max(1, std::atoi(positional[1].c_str())) : 2000;
    PlatformInit(true);

    TVirtualClock clock;
    TStartOptions options;
    options.headless = true;
    options.seeded = true;
    bool allWithin = true;
    std::printf("frame tick, CPU time per frame (headless software renderer, goal p95 <= %.0f ms)\n", GoalMs);
    if (campaign) {
        constexpr uint32_t CampaignSeed = 5;
        options.seed = CampaignSeed;
        const fs::path folder = FreshCopy(source);
        allWithin &= BenchCampaign(clock, options, CampaignSeed);
        fs::remove_all(folder);
    }
    if (worstCases) {
        const fs::path folder = FreshCopy(source);
        TForm1 form(clock, options, GameComposition());
        form.packageFolder = "";
        if (!form.FormCreate()) {
            std::fprintf(stderr, "start-up failed in %s\n", folder.c_str());
            return 1;
        }
        std::printf("the worst cases, up to %d frames each\n", frames);
        TableHead();
        allWithin &= Report("ssSplash", TimeFrames(form, clock, 100000, [&] { return form.ScreenState == ssSplash; }));
        TimeFrames(form, clock, 100000, [&] { return form.ScreenState == ssPreloading; });

        const uint8_t states[] = {ssEnterName,       ssMainMenu,     ssChangePlayer, ssCreatePlayer,
                                  ssDeletePlayer,    ssHighscores,   ssClearHighscores, ssOptions,
                                  ssCredits,         ssHowToPlay,    ssExitGameConfirm, ssExitPromo};
        for (const uint8_t state : states) {
            form.ChangeState(state);
            TimeFrames(form, clock, 50, [] { return true; });  // textures made, fades over
            allWithin &= Report(ScreenStateName(state), TimeFrames(form, clock, frames, [&] {
                return form.ScreenState == state;
            }));
        }
        allWithin &= BenchScene(form, clock, frames);
        allWithin &= BenchHint(form, clock, frames);
        allWithin &= BenchMap(form, clock, frames);
        allWithin &= BenchCookSchool(form, clock, frames);
        allWithin &= BenchRenovation(form, clock, frames);
        fs::remove_all(folder);
    }
    PlatformQuit();
    std::printf(allWithin ? "every state within the goal\n" : "some state above the goal\n");
    return 0;
}
