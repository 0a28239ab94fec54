/*
 * Runs the stage-complete and final-score panels and sets the drawing order of the recipe book.
 * Both panels are paced by StageTimer, which gains ten a second and reveals their parts at set
 * values. Their buttons only start an ending: StageCompleteOk sets a short countdown and
 * YourScoreNext a fade, and the update steps finish the job by going to the map or by calling
 * FinishRun. The enter steps reset the shared timer, so neither panel inherits the other's count.
 */
#include "screens/InGameOverlays.h"

#include "cookschool/Cooker.h"
#include "play/PanelButtons.h"
#include "play/SceneState.h"
#include "screens/OverlayAnimation.h"
#include "screens/RecipeBook.h"
#include "screens/ScreenCommon.h"
#include "shell/CommonSteps.h"
#include "shell/Form1.h"
#include "shell/input/VirtualKeys.h"

namespace tortivane {

namespace {

using enum TRenderBlock;


// The page comes after Gui and so lies over the book's controls, with only the cursor above it.
constexpr TRenderStep RecipeBookRecipe[] = {Purge, Draw, Move, PUpdate, Particles, Overlay, Gui, DrawRecipePage, CursorIfVisible};

// The picture darkens once the panel's first second has passed.
void DrawStageCompleteOverlay(TForm1& form) {
    // StageTimer counts tenths of a second, so 10 is one second; StageCompleteUpdate shows the
    // panel at the same value.
    if (form.StageTimer >= 10) form.RenderStep(Overlay);
}

// The narrator, drawn with the other sprites, again over the darkened picture.
void DrawStageNarrator(TForm1& form) {
    if (TCooker* cooker = form.Narrator.Get()) cooker->Draw();
}

constexpr TRenderStep StageCompleteRecipe[] = {
    Purge, Draw, Move, PUpdate, Particles, DrawStageCompleteOverlay, DrawStageNarrator, Gui, CursorIfVisible,
};

// The wait between the ok button and the map, during which the narrator can sink.
constexpr double StageClosingSeconds = 0.8;
constexpr double OverlayDim = 100;  // the overlays' dark picture

void StageCompleteEnter(TForm1& form) {
    form.ScreenState = ssStageComplete;
    form.GameTimer.SetEnabled(false, form.clock.NowMs());
    form.StageTimer = 0;
    SetPlayButtons(form, 1, false);
    TCooker& cooker = CreateNarrator(form, 0, 300, 800, 30);
    // He waits one second before rising, which matches the moment the panel appears and the
    // picture starts to darken.
    cooker.motion = cmWaitingToRise;
    cooker.riseDelay = 1.0;
    cooker.SetGesture(5);
    form.StageClosing = false;
    form.OverlayPhase = 1;
    form.OverlayAlpha = 0;
}

void StageCompleteUpdate(TForm1& form) {
    form.StateFrame();
    if (!form.StageClosing) {
        // Asking whether the form is already on show makes this happen once, though the timer
        // stays past 10 for the rest of the panel's life.
        if (form.StageTimer >= 10 && !ControlOnShow(form, "scr_stagecomplete")) {
            ShowScreenForm(form, "scr_stagecomplete");
            if (TSprite* cursor = form.CursorSprite.Get()) cursor->visible = true;
        }
        // The picture darkens under the panel as under the other overlays.
        if (form.StageTimer >= 10 && form.OverlayPhase == 1) DarkenOverlay(form, OverlayDim);
        DimPlayButtons(form, 1);
        // Stops growing at about 50, well past the only threshold used here. A Delta of 0.02 adds
        // 0.2, so 10 is reached after some 50 frames.
        if (form.StageTimer < 50) form.StageTimer += 10 * form.Delta;
        return;
    }
    // The countdown ends on the frame that would take it below zero. From 0.8 with a Delta of 0.3
    // it goes to 0.5 and 0.2, and the third frame goes on to the map.
    if (form.StageClosingDelay - form.Delta >= 0) {
        form.StageClosingDelay -= form.Delta;
        return;
    }
    form.StageClosing = false;
    form.LeaveState(ssStageComplete);
    form.PendingAction = 0;  // as the map button's fade-out
    SceneBackToMap(form);
}

// Undoes the enter step. The overlay's alpha is zeroed before DimPlayButtons so that the buttons
// are not left dark with the old picture.
void StageCompleteLeave(TForm1& form) {
    form.OverlayAlpha = 0;
    form.OverlayPhase = 0;
    DimPlayButtons(form, 1);
    form.GameTimer.SetEnabled(true, form.clock.NowMs());
    SetPlayButtons(form, 1, true);
    HideScreenForm(form, "scr_stagecomplete");
}

}  // namespace

// Only starts the fade; YourScoreUpdate calls FinishRun when the fade-out has ended, so the score
// stays in view until then.
void YourScoreNext(TForm1& form) {
    form.Sound.PlaySound("check");
    form.StartFade(true, false, 100, 0, 180);
}

// A second press during the countdown is ignored, otherwise it would start the 0.8 seconds again.
void StageCompleteOk(TForm1& form) {
    if (form.ScreenState != ssStageComplete || form.StageClosing) return;
    form.StageClosing = true;
    form.StageClosingDelay = StageClosingSeconds;
    if (TCooker* cooker = form.Narrator.Get()) cooker->FinishTalking();
    HideScreenForm(form, "scr_stagecomplete");
}

namespace {

// Fades comes last so that it covers the whole picture, the cursor included.
constexpr TRenderStep YourScoreRecipe[] = {Purge, Draw, Move, PUpdate, Particles, Gui, Cursor, Fades};

// Pads below ten only: 7 gives "07" and 123 stays "123".
std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// The label is blanked and the button hidden before the form is shown, so nothing left from an
// earlier run is seen until the timer brings them back.
void YourScoreEnter(TForm1& form) {
    form.ScreenState = ssYourScore;
    form.TotalTimer.SetEnabled(false, form.clock.NowMs());
    form.StageTimer = 0;
    SetLabelText(form, "yourscore", "");
    SetControlVisible(form, "b_yourscore_next", false);
    ShowScreenForm(form, "scr_yourscoreis");
}

// The run is over: the result goes into the table and the player starts afresh.
void FinishRun(TForm1& form) {
    // A reference, so the resets at the end change the stored record. They must come after
    // AddHighscore, which needs the finished run's time; the player's name is kept.
    TPlayerRecord& player = form.CurrentPlayer();
    const bool gotIn = AddHighscore(form.Highscores, player.name, player.totalMinutes, player.totalSeconds);
    form.LeaveState(ssYourScore);
    form.LeaveState(ssGameEnd);
    form.SpriteEngine->KillAllExcept("cursor");  // the end screen's picture under the score
    form.Sound.PlayMusic(1);
    form.EnterState(gotIn ? ssHighscores : ssMainMenu);
    form.StartFade(false, true, 100, 180, 0);
    form.TotalTimer.SetEnabled(true, form.clock.NowMs());
    player.levelIndex = -1;
    player.totalMinutes = player.totalSeconds = 0;
    player.renovationUnlocked = player.boardSaved = player.campaignStarted = 0;
    // The last level's puzzle is done with: the next run's first puzzle is dealt anew.
    player.renovationInProgress = 0;
    player.renovation = TRenovationSave{};
}

void YourScoreUpdate(TForm1& form) {
    form.StateFrame();
    // One of three cases applies in a frame: no fade, a fade-out just ended, or a fade-in just
    // ended. Enter is accepted only past 50, about five seconds in, when the button is on show
    // too.
    if (!form.Fade.Running()) {
        if (KeyWasReleased(form, VK_RETURN) && form.StageTimer > 50) YourScoreNext(form);
        TPlayerRecord& player = form.CurrentPlayer();
        // A tester's key, with console.ini only: a player's time is never replaced.
        if (form.ConsoleEnabled && KeyWasReleased(form, 'Z')) {
            player.totalMinutes = 78;
            player.totalSeconds = 50;
        }
        // The time appears after two seconds. Minutes hold the whole run and are split here: 78
        // minutes and 50 seconds give 78 / 60 = 1 and 78 % 60 = 18, shown as "01:18:50".
        if (form.StageTimer > 20)
            SetLabelText(form, "yourscore", TwoDigits(player.totalMinutes / 60) + ":" +
                                                TwoDigits(player.totalMinutes % 60) + ":" + TwoDigits(player.totalSeconds));
        if (form.StageTimer >= 50) SetControlVisible(form, "b_yourscore_next", true);
        if (form.StageTimer < 60) form.StageTimer += 10 * form.Delta;
    } else if (form.Fade.fadeOut && form.Fade.timer < 0) {
        // Cleared before FinishRun, which starts the fade-in, so the end of the fade-out is
        // handled once and the result is entered once.
        form.Fade.fadeOut = false;
        FinishRun(form);
    } else if (form.Fade.fadeIn && form.Fade.timer < 0) {
        form.Fade.fadeIn = false;
    }
}

void YourScoreLeave(TForm1& form) { HideScreenForm(form, "scr_yourscoreis"); }

}  // namespace

// Unlike the two panels below, the book has a mouse-up step: it frees the latch when a press is
// released over the open book.
constexpr TStateDescriptor RecipeState{
    .state = ssRecipe,
    .enter = RecipeEnter,
    .update = RecipeUpdate,
    .leave = RecipeLeave,
    .render = RecipeBookRecipe,
    .mouseUp = ReleaseMouseLatch,
};

constexpr TStateDescriptor StageCompleteState{
    .state = ssStageComplete,
    .enter = StageCompleteEnter,
    .update = StageCompleteUpdate,
    .leave = StageCompleteLeave,
    .render = StageCompleteRecipe,
};

constexpr TStateDescriptor YourScoreState{
    .state = ssYourScore,
    .enter = YourScoreEnter,
    .update = YourScoreUpdate,
    .leave = YourScoreLeave,
    .render = YourScoreRecipe,
};

}  // namespace tortivane
