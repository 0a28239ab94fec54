// Z is a tester's key, like the console: in the renovation it runs the clock down to ten
// seconds, on the score screen it replaces the player's total time with 78:50. A player
// without console.ini never loses time or a result to it.
#include <gtest/gtest.h>

#include "shell/ScriptedFormFixture.h"

namespace tortivane::test {
namespace {

class TesterKeys : public ScriptedFormFixture, public ::testing::WithParamInterface<bool> {
protected:
    bool Console() const { return GetParam(); }
    void SetUp() override {
        ScriptedFormFixture::SetUp();
        Form().ConsoleEnabled = Console();  // as console.ini beside the game makes it
    }
};

TEST_P(TesterKeys, ZInTheRenovationSetsTheClockToTenSecondsOnlyWithTheConsole) {
    Script(std::string(FirstScene) +
           "hook request-mode extragame2\nuntil ssExtraGame 10\nuntil ssLevelHint 5\nuntil-field narrator.motion 2 5\n"
           "key Space\nframes 60\nkey Space\nuntil ssExtraGame 5\nframes 20\n");
    const TLevelClock before = Form().LevelClock;
    ASSERT_GT(before.minutes, 10);
    Script("key Z\nframes 1\n");
    EXPECT_EQ(Form().ScreenState, ssExtraGame);
    if (Console()) {
        EXPECT_EQ(Form().LevelClock.minutes, 0);
        EXPECT_EQ(Form().LevelClock.seconds, 10);
    } else {
        const TLevelClock& after = Form().LevelClock;
        EXPECT_NEAR(after.minutes * 60 + after.seconds, before.minutes * 60 + before.seconds, 1) << "the clock runs on";
    }
}

TEST_P(TesterKeys, ZOnTheScoreScreenReplacesTheTotalTimeOnlyWithTheConsole) {
    Script("until ssEnterName 30\nframes 60\ntype Mia\nkey Enter\nuntil ssMainMenu 5\n");
    TPlayerRecord& player = Form().CurrentPlayer();
    player.totalMinutes = 312;
    player.totalSeconds = 7;
    Form().ChangeState(ssYourScore);
    Script("frames 100\nkey Z\nframes 1\n");
    EXPECT_EQ(Form().ScreenState, ssYourScore);
    EXPECT_EQ(player.totalMinutes, Console() ? 78 : 312);
    EXPECT_EQ(player.totalSeconds, Console() ? 50 : 7);
}

INSTANTIATE_TEST_SUITE_P(Console, TesterKeys, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Enabled" : "Disabled"; });

}  // namespace
}  // namespace tortivane::test
