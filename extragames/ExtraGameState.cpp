#include "extragames/ExtraGameState.h"

#include "extragames/PuzzleCompletion.h"
#include "extragames/Renovation.h"
#include "extragames/PuzzleTiles.h"
#include "play/Campaign.h"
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
constexpr int PuzzleHint = 19;

void ExtraGameEnter(TForm1& form) {
    form.ScreenState = ssExtraGame;
    form.MouseLatch = false;
    ShowPlayForm(form, "scr_extragame", true);
    form.StartFade(false, true, 100, 180, 0);
    form.MapButton = new TBMap(form);
    ShowPanel(form, pmRenovation);
    form.MapPulse = TMapPulse{};
    form.PuzzleState = 0;
    if (!BuildRenovation(form)) return;
    if (TRenovation* renovation = RenovationOf(form)) renovation->effectTimer = 0.1;
    // A kept puzzle with every tile in was finished when it was left: it completes now,
    // rather than wait for a drop that can never come.
    if (form.Renovation && PuzzleFinished(form)) StartCompletion(form);
    form.Sound.PlayMusic(3);
}

// The puzzle solved and its pop-up answered: the next level on the map, or the game's end.
// The kept puzzle is done with either way, so the next run's first puzzle is new.
void GoOnAfterRenovation(TForm1& form) {
    form.LeaveState(ssExtraGame);
    TPlayerRecord& player = form.CurrentPlayer();
    player.renovationInProgress = 0;
    player.renovation = TRenovationSave{};
    if (form.CurrentLevelIndex >= LastLevelIndex) {
        form.Sound.PlayMusic(2);
        form.GameTimer.SetEnabled(false, form.clock.NowMs());
        form.EnterState(ssGameEnd);
    } else {
        if (!StartLevel(form, form.CurrentLevelIndex + 1)) return;
        KeepNewLevel(form);
        form.Sound.PlayMusic(2);
        form.RequestMode("map");
        form.GameTimer.SetEnabled(true, form.clock.NowMs());
    }
    SetPlayButtons(form, ExtraGamePlayMode, true);
}

void ExtraGameUpdate(TForm1& form) {
    form.StateFrame(TKeyPoll::BeforeFrame);
    PulseStep(form.MapPulse, form.Delta);
    // A tester's key, like the console: with console.ini only, so a player's stray Z
    // never runs the clock down to ten seconds.
    if (form.ConsoleEnabled && !form.Fade.Running() && form.ScreenState == ssExtraGame && form.KeyReleased['Z'] != 0) {
        form.LevelClock.minutes = 0;
        form.LevelClock.seconds = 10;
    }
    if (FadeInEnded(form) && !HintSeen(form.CurrentPlayer(), PuzzleHint)) {
        MarkHintSeen(form.CurrentPlayer(), PuzzleHint);
        form.ShowHint(PuzzleHint);
        return;
    }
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
    if (form.ScreenState == ssExtraGame) CompletionStep(form);
}

void ExtraGameLeave(TForm1& form) {
    form.ScreenState = ssNone;
    SaveRenovation(form);
    form.ClearModeObjects();
    form.Renovation.reset();
    form.PuzzleState = 0;
    form.MouseLatch = false;
    ShowPlayForm(form, "scr_extragame", false);
    ClearPlayButtonDim(form, "b_extragame_pause", "b_extragame_menu");
    SetPlayButtons(form, ExtraGamePlayMode, true);
    form.Sound.PlayMusic(1);
}

// The map button first; then, while the puzzle is played, the left button takes a tile
// (and holds the latch until it is dropped) and every right press turns it.
void ExtraGameMouseDown(TForm1& form, TMouseButton button, int x, int y) {
    if (form.Fade.Running()) return;
    if (button == TMouseButton::Left) {
        if (!form.TakeMouseLatch()) return;
        PressMapButton(form);
        if (form.PuzzleState == 0 && !form.Fade.Running()) PickUpTileAt(form, x, y);
    } else if (button == TMouseButton::Right && form.PuzzleState == 0) {
        TurnCarriedTile(form);
    }
}

void ExtraGameMouseUp(TForm1& form, TMouseButton button, int, int) {
    if (button != TMouseButton::Left) return;
    DropCarriedTile(form);
    form.MouseLatch = false;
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
};

}  // namespace tortivane
