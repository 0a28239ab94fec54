// How a player chooses to play, kept per player in Comfort.ini beside Config.cfg (which
// keeps its layout byte for byte). Classic play is the game as it always was; the relaxed
// way runs without the clock's countdown and without the misclick penalty.
#pragma once

#include <string>

namespace tortivane {

enum class TClockMode { Countdown, Relaxed };

struct TComfortSettings {
    TClockMode clock = TClockMode::Countdown;
    bool penalty = true;   // three quick wrong presses cost time
    int adviceBack = 0;    // seconds of play after which a spent advice returns; 0 = never
    bool loupe = true;     // the right button or L holds a loupe in the scenes
    int skipAfter = 0;     // seconds in a mini-game after which it can be skipped; 0 = never
    bool ranked = true;    // false once the campaign was ever played relaxed
    bool operator==(const TComfortSettings&) const = default;

    bool Relaxed() const { return clock == TClockMode::Relaxed; }
    // The two ways of playing a new campaign offers.
    static TComfortSettings Classic() { return {}; }
    static TComfortSettings RelaxedPlay() {
        TComfortSettings s;
        s.clock = TClockMode::Relaxed;
        s.penalty = false;
        s.adviceBack = 60;
        s.skipAfter = 180;
        s.ranked = false;
        return s;
    }
};

// What the comfort features show at the moment (the test driver's dump reads it).
struct TComfortState {
    bool loupeUp = false;       // the loupe is held over a scene
    bool skipVisible = false;   // the mini-game's Skip button is on the panel
    double relaxedSeconds = 0;  // the time spent in the level, counted up while relaxed
    double adviceBackTimer = 0; // seconds of scene play towards the next returned advice
    double skipTimer = 0;       // seconds in the current mini-game
};

}  // namespace tortivane
