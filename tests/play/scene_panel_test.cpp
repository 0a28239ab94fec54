// The scene's clock, penalty, panel buttons and advice, and the per-frame steps that open
// its hints, play its ambient sounds and read its keys.
#include "SceneFixture.h"
#include "play/Advice.h"
#include "play/LevelClock.h"
#include "play/PanelButtons.h"
#include "play/PlaySeams.h"
#include "play/SceneState.h"
#include "play/SceneUpdate.h"
#include "screens/GameMenu.h"
#include "screens/HintPopUp.h"
#include "screens/PauseOverlay.h"
#include "shell/input/VirtualKeys.h"

namespace tortivane::test {
namespace {

struct TPenaltyCase {
    int minutes, seconds;
    int wantMinutes, wantSeconds;
    std::vector<int> wantHints;
};

TEST(PenaltyTest, ThirtySecondsGoInAboutSixTenthsWithTheClocksHintsOnTheWay) {
    const TPenaltyCase cases[] = {
        {1, 10, 0, 40, {}},
        {0, 45, 0, 15, {}},
        {2, 20, 1, 50, {1}},  // passing 2:00 shows the two-minute hint once
        {2, 0, 1, 30, {}},    // starting at 2:00 does not
        {0, 20, 0, 0, {11}},  // to 0:00: the time-up hint, without the time-up sound
        {0, 0, 0, 0, {11}},
    };
    for (const TPenaltyCase& c : cases) {
        SCOPED_TRACE(ClockText(c.minutes, c.seconds));
        TVirtualClock clock;
        TForm1 form(clock, TStartOptions{});
        form.ScreenState = ssLevel;
        form.LevelClock.minutes = c.minutes;
        form.LevelClock.seconds = c.seconds;
        form.LevelClock.wrongClicks = 3;
        StartPenalty(form);
        EXPECT_EQ(form.LevelClock.wrongClicks, 0);
        int frames = 0;
        // 10 ms frames, timed as the frame loop times them (a float).
        for (; form.Penalty.running && frames < 1000; ++frames) PenaltyStep(form, 0.01f);
        EXPECT_EQ(form.LevelClock.minutes, c.wantMinutes);
        EXPECT_EQ(form.LevelClock.seconds, c.wantSeconds);
        EXPECT_EQ(form.HintsShown, c.wantHints);
        EXPECT_EQ(form.Sound.TakePlayedNames(), std::vector<std::string>{"penalty"});
        if (c.minutes * 60 + c.seconds >= 30) {
            EXPECT_NEAR(frames * 0.01, 0.62, 0.03);
        }
    }
}

TEST(LevelClockTest, TextColourAndBlink) {
    EXPECT_EQ(ClockText(12, 5), "12:05");
    EXPECT_EQ(ClockText(9, 30), "9:30");
    EXPECT_EQ(ClockText(0, 7), "0:07");
    EXPECT_EQ(ClockText(10, 0), "10:00");

    TVirtualClock clock;
    TForm1 form(clock, TStartOptions{});
    const auto colourAt = [&](int minutes, int seconds) {
        form.LevelClock.minutes = minutes;
        form.LevelClock.seconds = seconds;
        UpdateClockColour(form, 0.05);
        return form.ClockColour;
    };
    EXPECT_EQ(colourAt(0, 0), ClockColourWarning);
    EXPECT_EQ(colourAt(1, 5), ClockColourNormal);
    EXPECT_EQ(colourAt(0, 10), ClockColourNormal);
    // From 0:09 the colour changes at once, then every 0.2 s: ten times in two seconds.
    form.LevelClock.seconds = 9;
    std::vector<int> changes;
    for (int frame = 0; frame < 200; ++frame) {
        const uint32_t before = form.ClockColour;
        UpdateClockColour(form, 0.01);
        if (form.ClockColour != before) changes.push_back(frame);
    }
    ASSERT_EQ(changes.size(), 10u);
    for (size_t i = 1; i < changes.size(); ++i) EXPECT_NEAR(changes[i] - changes[i - 1], 20, 1);
    EXPECT_EQ(changes[0], 0);
}

using PanelButtonTest = SceneFixture;

TEST_F(PanelButtonTest, AdviceIconsSpreadEvenlyAndAnAdviceSparklesAnUnfoundCopy) {
    Build({Placed("cup", KindSearch, 100, 100, 10), Placed("cup", KindSearch, 200, 100, 10),
           Placed("jam", KindSearch, 300, 300, 10)},
          2);
    form.CurrentPlayer().adviceCount = 4;
    auto* advice = new TBAdvice(form, 4);
    form.AdviceButton = advice;
    const auto lefts = [&] {
        std::vector<float> x;
        for (int slot = 0; slot < TBAdvice::Maximum; ++slot)
            if (advice->icons[size_t(slot)].present) x.push_back(advice->IconLeft(slot));
        return x;
    };
    EXPECT_EQ(lefts(), (std::vector<float>{658 + 26.4f - 13, 658 + 52.8f - 13, 658 + 79.2f - 13, 658 + 105.6f - 13}));
    // The second icon, found by the hit test where the pointer presses.
    PressAt(int(advice->IconLeft(1)) + 13, 108);
    EXPECT_EQ(advice->count, 3);
    EXPECT_FALSE(advice->icons[1].present);
    EXPECT_EQ(lefts(), (std::vector<float>{658 + 33 - 13, 658 + 66 - 13, 658 + 99 - 13}));
    EXPECT_EQ(form.CurrentPlayer().adviceCount, 3);
    EXPECT_EQ(form.Sound.TakePlayedNames(), std::vector<std::string>{"advice"});
    EXPECT_EQ(form.LevelClock.wrongClicks, 0);
    ASSERT_EQ(Scene().Effects.size(), 1u);
    const TSceneEffectCount& sparkle = Scene().Effects[0];
    EXPECT_EQ(sparkle.name, "advice.pss");
    // At the centre of a copy still to find.
    const bool onCopy = (sparkle.x == 110 || sparkle.x == 210) ? sparkle.y == 110 : sparkle.x == 310 && sparkle.y == 310;
    EXPECT_TRUE(onCopy) << sparkle.x << ", " << sparkle.y;

    // With nothing left to find the advice is spent without effect.
    PressAt(110, 110);
    PressAt(210, 110);
    PressAt(310, 310);
    ASSERT_EQ(Scene().ElementsToFind, 0);
    PressAt(int(advice->IconLeft(0)) + 13, 108);
    EXPECT_EQ(advice->count, 2);
    EXPECT_EQ(Scene().Effects.size(), 2u) << "find.pss only";
    EXPECT_EQ(Scene().Effects[0].count, 1);
}

TEST_F(PanelButtonTest, TheMapButtonFadesOutToTheMapOnlyWhileEnabledAndNoFadeRuns) {
    Build({Placed("cup", KindSearch, 100, 100, 10)}, 1);
    auto* map = new TBMap(form);
    form.MapButton = map;
    form.MouseX = 653 + 45;
    form.MouseY = 534 + 20;
    SetPlayButtons(form, 1, false);
    Frames(1);
    EXPECT_EQ(map->PatternIndex(), 2);
    EXPECT_FALSE(map->glowVisible);
    form.PendingAction = 3;
    PressAt(form.MouseX, form.MouseY);
    EXPECT_FALSE(form.Fade.fadeOut);
    EXPECT_TRUE(form.Sound.TakePlayedNames().empty());

    SetPlayButtons(form, 1, true);
    Frames(1);
    EXPECT_TRUE(map->glowVisible);
    EXPECT_EQ(map->PatternIndex(), 0) << "enabled again, it loses its disabled look";
    PressAt(form.MouseX, form.MouseY);
    EXPECT_EQ(form.Sound.TakePlayedNames(), std::vector<std::string>{"map"});
    EXPECT_EQ(form.PendingAction, 0);
    EXPECT_TRUE(form.Fade.fadeOut);
    EXPECT_EQ(form.LevelClock.wrongClicks, 0);
    // While the fade runs the scene takes no presses at all.
    form.PendingAction = 3;
    SceneMouseDown(form, TMouseButton::Left, form.MouseX, form.MouseY);
    EXPECT_EQ(form.PendingAction, 3);
    Frames(1);
    EXPECT_FALSE(map->glowVisible);
}

TEST(SceneNumberTest, TakenFromTheFileName) {
    EXPECT_EQ(SceneNumberOf("data\\level8.map"), 8);
    EXPECT_EQ(SceneNumberOf("data\\level20.map"), 20);
    EXPECT_EQ(SceneNumberOf("data\\levelX.map"), 0);
    EXPECT_EQ(SceneNumberOf("level8.map"), 0);
}

using SceneUpdateTest = SceneFixture;

// Runs SceneUpdate for `seconds` at 100 frames a second; the times (in frames) at which
// each hint opened.
std::vector<std::pair<int, int>> HintTimes(TForm1& form, double seconds) {
    std::vector<std::pair<int, int>> times;
    form.Delta = 0.01f;
    for (int frame = 1; frame <= int(seconds * 100); ++frame) {
        const size_t before = form.HintsShown.size();
        SceneUpdate(form);
        for (size_t i = before; i < form.HintsShown.size(); ++i) times.emplace_back(form.HintsShown[i], frame);
    }
    return times;
}

TEST_F(SceneUpdateTest, OncePerPlayerHintsComeAtTheirTimesAndAmbientSoundsEveryEightSeconds) {
    Build({Placed("cup", KindSearch, 100, 100, 10), Placed("ticket", KindTicket, 300, 300, 10)}, 1);
    form.AdviceButton = new TBAdvice(form, 4);
    form.TicketHintTimer = 15.0;
    const auto times = HintTimes(form, 21);
    // The first hint 0.6 s in, the ticket's at 15 s (first level, ticket here), the
    // advice's after 20 s without a find.
    ASSERT_EQ(times.size(), 3u);
    EXPECT_EQ(times[0].first, 2);
    EXPECT_NEAR(times[0].second, 61, 1);
    EXPECT_EQ(times[1].first, 24);
    EXPECT_NEAR(times[1].second, 1501, 1);
    EXPECT_EQ(times[2].first, 17);
    EXPECT_NEAR(times[2].second, 2001, 1);
    for (const int kind : {2, 17, 24}) EXPECT_TRUE(HintSeen(form.CurrentPlayer(), kind)) << kind;
    int ambient = 0;
    for (const std::string& name : form.Sound.TakePlayedNames()) ambient += name.rfind("sn", 0) == 0;
    EXPECT_EQ(ambient, 3);  // at 0, 8 and 16 s
    EXPECT_TRUE(HintTimes(form, 30).empty()) << "each once per player";
}

TEST_F(SceneUpdateTest, TheKeysOpenThePauseAndTheMenuOnlyOverTheSceneItself) {
    Build({Placed("cup", KindSearch, 100, 100, 10)}, 1);
    struct TCase {
        uint8_t key;
        uint8_t from, to;
    };
    // A hint that opened earlier in the frame keeps every key: nothing opens over it.
    const TCase cases[] = {
        {VK_F1, ssLevel, ssPause},           {'P', ssLevel, ssPause},           {VK_ESCAPE, ssLevel, ssGameMenu},
        {VK_F1, ssLevelHint, ssLevelHint},   {'P', ssLevelHint, ssLevelHint},   {VK_ESCAPE, ssLevelHint, ssLevelHint},
    };
    for (const TCase& c : cases) {
        form.ScreenState = c.from;
        form.KeyReleased.fill(0);
        form.KeyReleased[c.key] = 1;
        SceneUpdate(form);
        EXPECT_EQ(form.ScreenState, c.to) << int(c.key) << " in " << int(c.from);
    }
}

// A pause opened during a fade would never see the fade end (its update waits for it), so
// the mode's transition would be lost: during a fade a focus loss only stops the sounds.
TEST_F(SceneUpdateTest, LosingTheFocusPausesTheSceneButNotDuringAFade) {
    Build({Placed("cup", KindSearch, 100, 100, 10)}, 1);
    form.Composition.states.Add(PauseState);
    form.Fade.fadeIn = true;
    form.OnMinimize();
    EXPECT_EQ(form.ScreenState, ssLevel);
    form.Fade.fadeIn = false;
    form.OnMinimize();
    EXPECT_EQ(form.ScreenState, ssPause);
    EXPECT_EQ(form.PauseReturnState, ssLevel);
}

// A close request during a fade would open a menu that waits for a fade-in nobody ends, or
// end a fade-out without its pending action: it is ignored until the fade has ended.
TEST_F(SceneUpdateTest, AClosingWindowOpensTheMenuButNotDuringAFade) {
    Build({Placed("cup", KindSearch, 100, 100, 10)}, 1);
    form.Composition.states.Add(SceneState);
    form.Composition.states.Add(GameMenuState);
    for (const bool fadeIn : {true, false}) {
        form.Fade = {};
        (fadeIn ? form.Fade.fadeIn : form.Fade.fadeOut) = true;
        form.PendingAction = 3;
        form.OnCloseRequest();
        EXPECT_EQ(form.ScreenState, ssLevel) << fadeIn;
        EXPECT_EQ(form.PendingAction, 3) << fadeIn;
        EXPECT_TRUE(form.Fade.Running()) << fadeIn;
    }
    form.Fade = {};
    form.OnCloseRequest();
    EXPECT_EQ(form.ScreenState, ssGameMenu);
    EXPECT_EQ(form.GameMenuReturnState, ssLevel);
    EXPECT_FALSE(form.Terminated());
}

TEST_F(SceneUpdateTest, AFinishedSceneShowsOnlyItsOwnHintWhoseAnswerFadesOutToTheMap) {
    Build({Placed("cup", KindSearch, 100, 100, 10)}, 1, /*elementsNeeded=*/1);
    form.Composition.showHint = ShowHint;
    form.Composition.states.Add(LevelHintState);
    for (const int kind : {2, 17, 24}) MarkHintSeen(form.CurrentPlayer(), kind);
    form.GameTimer.SetEnabled(true, 0);
    PressAt(110, 110);
    ASSERT_TRUE(form.SceneComplete && form.LevelComplete);
    form.Sound.TakePlayedNames();
    SceneUpdate(form);
    EXPECT_EQ(form.HintsShown, std::vector<int>{4});
    EXPECT_EQ(form.Sound.TakePlayedNames(), (std::vector<std::string>{"loccompl", "cookerup"}));
    EXPECT_EQ(form.ScreenState, ssLevelHint);
    EXPECT_FALSE(form.GameTimer.Enabled());
    // Once the narrator stands a key answers; the bubble fades, the picture brightens and
    // the pop-up goes back to the scene, fading out with pending action 0.
    const auto frame = [&] {
        Frames(1);
        form.UpdateState(form.ScreenState);
        form.KeyReleased.fill(0);
    };
    for (int i = 0; i < 100; ++i) frame();
    ASSERT_EQ(form.ScreenState, ssLevelHint);
    form.KeyReleased[' '] = 1;
    form.UpdateState(form.ScreenState);
    form.KeyReleased.fill(0);
    for (int i = 0; i < 300 && form.ScreenState == ssLevelHint; ++i) frame();
    EXPECT_EQ(form.ScreenState, ssLevel);
    EXPECT_TRUE(form.GameTimer.Enabled());
    EXPECT_EQ(form.PendingAction, 0);
    EXPECT_TRUE(form.Fade.fadeOut);
    EXPECT_EQ(form.HintsShown, std::vector<int>{4});

    // The fade-out's end keeps the progress with the player and unlocks the renovation.
    form.Composition.states.Add(SceneState);
    form.LevelClock.minutes = 7;
    form.Fade.timer = -1;
    form.UpdateState(ssLevel);
    const TPlayerRecord& player = form.CurrentPlayer();
    EXPECT_EQ(player.sceneStates[0].elementsToFind, 0);
    EXPECT_EQ(player.sceneStates[0].elements[0].found, 1);
    EXPECT_EQ(player.clockMinutes, 7);
    EXPECT_EQ(player.renovationUnlocked, 1);
    EXPECT_EQ(form.LevelMap.get(), nullptr);
    EXPECT_EQ(form.ScreenState, ssLoading) << "on the way to the town map";
    EXPECT_EQ(form.LoaderStage, "map");
}

}  // namespace
}  // namespace tortivane::test
