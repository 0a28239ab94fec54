#include "extragames/ExtraGameState.h"

#include "play/Campaign.h"
#include "play/GameClasses.h"
#include "play/MapSprites.h"
#include "play/Panel.h"
#include "play/PanelButtons.h"
#include "play/PlayModeSteps.h"
#include "shell/Form1.h"
#include "shell/RenderRecipes.h"

namespace tortivane {

namespace {

constexpr int ExtraGamePlayMode = 2;
constexpr int LastLevelIndex = 14;

// The puzzle itself is not here yet: the mode stands in with its picture, the panel with
// the clock and the map button, and every way out of the real mode.
void ExtraGameEnter(TForm1& form) {
    form.ScreenState = ssExtraGame;
    form.MouseLatch = false;
    ShowPlayForm(form, "scr_extragame", true);
    form.StartFade(false, true, 100, 180, 0);
    form.MapButton = new TBMap(form);
    ShowPanel(form, pmRenovation);
    auto* back = new TMenuSprite(*form.SpriteEngine, "extragame_back");
    back->SetName("backgame");
    back->SetZ(0);
    back->SetAlpha(255);
    form.MapPulse = TMapPulse{};
    form.Sound.PlayMusic(3);
}

// The puzzle solved and its pop-up answered: the next level on the map, or the game's end.
void GoOnAfterRenovation(TForm1& form) {
    form.LeaveState(ssExtraGame);
    if (form.CurrentLevelIndex >= LastLevelIndex) {
        form.Sound.PlayMusic(2);
        form.EnterState(ssGameEnd);
    } else {
        form.CurrentPlayer().renovationInProgress = 0;
        StartLevel(form, form.CurrentLevelIndex + 1);
        form.Sound.PlayMusic(2);
        form.RequestMode("map");
        form.GameTimer.SetEnabled(true, form.clock.NowMs());
    }
    SetPlayButtons(form, ExtraGamePlayMode, true);
}

void ExtraGameUpdate(TForm1& form) {
    form.StateFrame(TKeyPoll::BeforeFrame);
    PulseStep(form.MapPulse, form.Delta);
    if (!form.Fade.Running() && form.ScreenState == ssExtraGame && form.KeyReleased['Z'] != 0) {
        form.LevelClock.minutes = 0;
        form.LevelClock.seconds = 10;
    }
    FadeInEnded(form);
    if (FadeOutEnded(form)) {
        switch (form.PendingAction) {
        case 0:
            SaveProgress(form);
            form.LeaveState(ssExtraGame);
            form.RequestMode("map");
            break;
        case 1: GoOnAfterRenovation(form); break;
        case 2:
            form.LeaveState(ssExtraGame);
            RestartLevelOnMap(form);
            break;
        default: break;
        }
        return;
    }
    PlayModeKeys(form, ssExtraGame);
}

void ExtraGameLeave(TForm1& form) {
    form.ScreenState = ssNone;
    form.ClearModeObjects();
    form.MouseLatch = false;
    ShowPlayForm(form, "scr_extragame", false);
    ClearPlayButtonDim(form, "b_extragame_pause", "b_extragame_menu");
    SetPlayButtons(form, ExtraGamePlayMode, true);
    form.Sound.PlayMusic(1);
}

// The left button would pick an element up and hold the latch until it is dropped; the
// right button turns it and has no latch. Here only the map button answers.
void ExtraGameMouseDown(TForm1& form, TMouseButton button, int, int) {
    if (button != TMouseButton::Left || !form.TakeMouseLatch()) return;
    PressMapButton(form);
}

void ExtraGameMouseUp(TForm1& form, TMouseButton button, int, int) {
    if (button == TMouseButton::Left) form.MouseLatch = false;
}

}  // namespace

constexpr TStateDescriptor ExtraGameState{
    .state = ssExtraGame,
    .enter = ExtraGameEnter,
    .update = ExtraGameUpdate,
    .leave = ExtraGameLeave,
    .render = PlayModeRecipe,
    .mouseDown = ExtraGameMouseDown,
    .mouseUp = ExtraGameMouseUp,
    .closeQuery = PlayModeCloseQuery,
    .seam = "renovation stand-in: the puzzle, its hints (19, 8, 23) and its saved state come with the renovation "
            "puzzle; the map button and the clock work",
};

}  // namespace tortivane
