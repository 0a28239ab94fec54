// What every mode's player of the autoplay shares: the window it plays, its pace, its own
// seeded random choices (misses, advice, leaving for the menu) and what it remembers of
// the campaign. A player looks at the game's state and, when it acts, queues a gesture
// at the point the game's own hit test gives.
#pragma once

#include <cstdint>
#include <string>

#include "autoplay/AutoplayPacing.h"
#include "shell/util/Random.h"

namespace tortivane {

class TForm1;
class TAutoplayLog;

struct TAutoplayContext {
    TForm1& form;
    TAutoplayPacing& pacing;
    TAutoplayLog& log;
    TRandom random;
    std::string playerName;

    // The campaign as the autoplay has seen it.
    bool leaving = false;       // on the way to the main menu, to continue from there
    int leaves = 0;
    bool timeUpDone = false;    // the level clock has been let run out once
    bool timeRunningOut = false;  // the last seconds are running: hands off until the pop-up
    int timeUpLevel = 1;        // the level whose clock runs out
    bool gameEnded = false;     // the end of the game has been shown
    int sceneVisitStart = -1;   // the scene's elements to find when this visit began
    uint64_t cakeMadeAt = 0;    // when this visit's cake stood on the shelf (0: not yet)
    uint64_t modeSince = 0;     // when the current play mode or screen began

    // A campaign after the first starts with nothing remembered of the last one.
    void NewCampaign();
    uint64_t Now() const;
    // Whether `ms` of a viewer's pace have passed since `since`.
    bool Passed(uint64_t since, uint64_t ms) const { return Now() >= since + pacing.Scaled(ms); }
    bool Chance(double probability) { return random.NextDouble() < probability; }
    // A press where the play mode's own hit test finds the target (click-sprite's names);
    // false when nothing can be pressed there now.
    bool PressTarget(const std::string& target, uint64_t thinkMs);
    // A press in the middle of a visible GUI control; false when it is missing or hidden.
    bool PressControl(const char* name, uint64_t thinkMs);
    void PressKey(uint8_t key, uint64_t thinkMs);
};

// Each returns true when it queued something to do.
bool PlayScreen(TAutoplayContext& context);      // front-end screens and overlays
bool PlayScene(TAutoplayContext& context);       // a hidden-object scene
bool PlayMap(TAutoplayContext& context);         // the town map
bool PlayCookSchool(TAutoplayContext& context);  // a lesson of the cook school
bool PlayPuzzle(TAutoplayContext& context);      // the renovation jigsaw

}  // namespace tortivane
