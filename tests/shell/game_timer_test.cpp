// The one-second level clock: its tick sound, its hints, the wrong-click reset, and no
// count while a time penalty runs the clock down itself.
#include <gtest/gtest.h>

#include "shell/Form1.h"

namespace tortivane::test {
namespace {

// One step of the clock: the screen and time before it, whether the clock is stopped or a penalty
// is running, and then the time, sounds and hint kinds expected after it.
struct TClockCase {
    uint8_t state;
    int minutes, seconds;
    bool stopped;
    bool penalty;
    int wantMinutes, wantSeconds;
    std::vector<std::string> wantSounds;
    std::vector<int> wantHints;
};

TEST(GameTimerTest, CountsDownWithTickSoundsAndHints) {
    // The hint at 2:00 and the one at 0:00 depend on the screen, for example 1 and 11 in a level
    // but 6 and 10 on the map. The sound changes at exact values: 0:12 to 0:11 is silent, 0:11 to
    // 0:10 ticks, and reaching 0:00 plays "timesup" in place of the tick. 3:00 borrows a minute
    // and becomes 2:59.
    const TClockCase cases[] = {
        {ssLevel, 2, 1, false, false, 2, 0, {}, {1}},
        {ssMap, 2, 1, false, false, 2, 0, {}, {6}},
        {ssExtraGame, 2, 1, false, false, 2, 0, {}, {9}},
        {ssCookSchool, 2, 1, false, false, 2, 0, {}, {13}},
        {ssLevel, 3, 0, false, false, 2, 59, {}, {}},
        {ssLevel, 0, 11, false, false, 0, 10, {"timeclick"}, {}},
        {ssLevel, 0, 12, false, false, 0, 11, {}, {}},
        {ssLevel, 0, 2, false, false, 0, 1, {"timeclick"}, {}},
        {ssLevel, 0, 1, false, false, 0, 0, {"timesup"}, {11}},
        {ssMap, 0, 1, false, false, 0, 0, {"timesup"}, {10}},
        {ssExtraGame, 0, 1, false, false, 0, 0, {"timesup"}, {12}},
        {ssCookSchool, 0, 1, false, false, 0, 0, {"timesup"}, {14}},
        {ssLevel, 0, 5, true, false, 0, 5, {}, {}},
        {ssLevel, 2, 1, false, true, 2, 1, {}, {}},
        // Outside the play modes there is no hint to show (kind 0 is a real one).
        {ssMainMenu, 2, 1, false, false, 2, 0, {}, {}},
        {ssPause, 0, 1, false, false, 0, 0, {"timesup"}, {}},
    };
    for (const TClockCase& c : cases) {
        TVirtualClock clock;
        TForm1 form(clock, TStartOptions{});
        form.ScreenState = c.state;
        // Starts with two wrong clicks so that the reset can be seen.
        form.LevelClock = {c.minutes, c.seconds, c.stopped, 2};
        form.Penalty.running = c.penalty;
        // Called directly, so one call is one step and no virtual time has to pass.
        form.GameTimerTimer();
        SCOPED_TRACE(std::to_string(c.minutes) + ":" + std::to_string(c.seconds) + " in " + ScreenStateName(c.state));
        EXPECT_EQ(form.LevelClock.minutes, c.wantMinutes);
        EXPECT_EQ(form.LevelClock.seconds, c.wantSeconds);
        EXPECT_EQ(form.Sound.TakePlayedNames(), c.wantSounds);
        EXPECT_EQ(form.HintsShown, c.wantHints);
        // Holds for the stopped and penalty rows as well: the wrong clicks are cleared even when
        // the clock doesn't count.
        EXPECT_EQ(form.LevelClock.wrongClicks, 0);
    }
}

TEST(GameTimerTest, TickSoundPlaysEverySecondOfTheLastTen) {
    TVirtualClock clock;
    TForm1 form(clock, TStartOptions{});
    form.ScreenState = ssLevel;
    form.LevelClock = {0, 11, false, 0};
    int ticks = 0;
    // Ten steps lead from 0:11 to 0:01 and tick at 10, 9 and so on down to 1. An eleventh would
    // reach 0:00 and play "timesup" instead.
    for (int i = 0; i < 10; ++i) {
        form.GameTimerTimer();
        // Relies on TakePlayedNames handing out each name once. If it kept the old names, the sum
        // would be 1 + 2 + ... + 10 = 55.
        for (const std::string& name : form.Sound.TakePlayedNames()) ticks += name == "timeclick";
    }
    EXPECT_EQ(ticks, 10);
    EXPECT_EQ(form.LevelClock.seconds, 1);
}

TEST(GameTimerTest, FiresOncePerVirtualSecondOnlyWhileEnabled) {
    TSystemTimer timer(1000, false);
    int fired = 0;
    timer.onTimer = [&] { ++fired; };
    timer.Process(5000);
    EXPECT_EQ(fired, 0);
    // The interval counts from the moment of enabling, so with 1000 ms the timer fires at 6000,
    // 7000 and 8000. The time it spent disabled is not made up for.
    timer.SetEnabled(true, 5000);
    for (uint64_t t = 5010; t <= 8000; t += 10) timer.Process(t);
    EXPECT_EQ(fired, 3);
    timer.Process(20000);  // a long stall fires once, not thirteen times
    EXPECT_EQ(fired, 4);
}

}  // namespace
}  // namespace tortivane::test
