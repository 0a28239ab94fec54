// Overlays over a play mode: opened without leaving the mode, closed without entering it
// again; a real change of state leaves it.
#include <gtest/gtest.h>

#include <memory>

#include "shell/Form1.h"

namespace tortivane::test {
namespace {

struct TCounts {
    int enter = 0, update = 0, leave = 0;
};
// The state callbacks are lambdas without captures in constexpr descriptors, so they cannot reach
// the fixture and count in these globals instead.
TCounts mode, pause;

// The callbacks set ScreenState themselves, as a state with its own enter step is expected to do.
constexpr TStateDescriptor FakeMap{
    .state = ssMap,
    .enter = [](TForm1& form) { ++mode.enter; form.ScreenState = ssMap; },
    .update = [](TForm1&) { ++mode.update; },
    .leave = [](TForm1& form) { ++mode.leave; form.ScreenState = ssNone; },
};

constexpr TStateDescriptor FakePause{
    .state = ssPause,
    .enter = [](TForm1& form) { ++pause.enter; form.ScreenState = ssPause; },
    .update = [](TForm1&) { ++pause.update; },
};

class OverlayTest : public ::testing::Test {
protected:
    // The counters are cleared first because they outlive each test, and because EnterState at the
    // end already brings mode.enter to 1. Both states are added to the composition before the form
    // is built from it.
    void SetUp() override {
        mode = pause = {};
        TComposition composition;
        composition.states.Add(FakeMap);
        composition.states.Add(FakePause);
        form = std::make_unique<TForm1>(clock, TStartOptions{}, composition);
        form->EnterState(ssMap);
    }
    // Updates whichever state is current, so the counters tell whether the mode or the overlay
    // above it received the tick.
    void Tick() { form->UpdateState(form->ScreenState); }

    // Declared before form, so it is destroyed after the form that was built with it.
    TVirtualClock clock;
    std::unique_ptr<TForm1> form;
};

// Follows the counters through two overlays. One tick before the pause gives mode.update 1, two
// ticks during it go to pause.update, and one after the return makes mode.update 2. The single
// mode.enter comes from SetUp.
TEST_F(OverlayTest, AnOverlayReturnsToTheModeWithoutItsEnterStep) {
    Tick();
    form->OpenOverlay(ssPause);
    EXPECT_EQ(form->ScreenState, ssPause);
    EXPECT_EQ(form->PauseReturnState, ssMap);
    EXPECT_EQ(pause.enter, 1);
    Tick();
    Tick();
    EXPECT_EQ(pause.update, 2);
    EXPECT_EQ(mode.update, 1) << "the mode under the overlay is frozen";

    ASSERT_TRUE(form->ReturnToMode());
    EXPECT_EQ(form->ScreenState, ssMap);
    Tick();
    EXPECT_EQ(mode.update, 2);

    // No descriptor was added for ssGameMenu, yet the state to return to is still recorded.
    form->OpenOverlay(ssGameMenu);
    EXPECT_EQ(form->GameMenuReturnState, ssMap);
    ASSERT_TRUE(form->ReturnToMode());
    EXPECT_EQ(mode.enter, 1) << "never entered again";
    EXPECT_EQ(mode.leave, 0) << "never left";

    form->ChangeState(ssMainMenu);
    EXPECT_EQ(mode.leave, 1) << "a real change leaves the mode";
    EXPECT_EQ(form->ScreenState, ssMainMenu);
}

// The second overlay opens while ScreenState is ssPause. The remembered mode must stay ssMap and
// not become the pause, so that one ReturnToMode passes both overlays.
TEST_F(OverlayTest, AnOverlayOverAnOverlayKeepsTheModeFoundUnderTheFirst) {
    form->OpenOverlay(ssPause);
    form->OpenOverlay(ssLevelHint);  // no enter step: the state is set directly
    EXPECT_EQ(form->ScreenState, ssLevelHint);
    EXPECT_EQ(form->ModeUnderOverlay, ssMap);
    ASSERT_TRUE(form->ReturnToMode());
    EXPECT_EQ(form->ScreenState, ssMap);
    EXPECT_EQ(mode.enter, 1);
}

// ChangeState leaves the map that SetUp entered, so the pause opens over a menu. ReturnToMode then
// reports false and leaves ScreenState alone.
TEST_F(OverlayTest, WithoutAModeUnderneathThereIsNothingToReturnTo) {
    form->ChangeState(ssMainMenu);
    form->OpenOverlay(ssPause);
    EXPECT_FALSE(form->ReturnToMode());
    EXPECT_EQ(form->ScreenState, ssPause) << "the pause stays, as over any state that is no play mode";
}

}  // namespace
}  // namespace tortivane::test
