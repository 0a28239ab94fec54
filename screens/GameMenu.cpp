/*
 * Runs the menu that lies over a paused play mode, using OverlayPhase to tell darkening (1) from
 * brightening (2). Entering stops the game clock and the mode's buttons; GameMenuResume hides the
 * menu and starts the brightening, and GameMenuUpdate gives control back when that ends. The way
 * to the main menu goes through a fade-out instead, after which LeaveForMainMenu saves and leaves
 * the mode beneath. GameMenuReturnState names that mode throughout.
 */
#include "screens/GameMenu.h"

#include "play/Campaign.h"
#include "play/LevelMap.h"
#include "play/PanelButtons.h"
#include "screens/OverlayAnimation.h"
#include "screens/Options.h"
#include "screens/ScreenCommon.h"
#include "shell/CommonSteps.h"
#include "shell/save/Config.h"
#include "shell/Form1.h"
#include "shell/input/VirtualKeys.h"

namespace tortivane {

namespace {

constexpr double MenuAlpha = 100;

void GameMenuEnter(TForm1& form) {
    form.ScreenState = ssGameMenu;
    ShowScreenForm(form, "scr_gamemenu");
    ShowScreenForm(form, "scr_gamemenu_options");
    form.OverlayPhase = 1;
    form.OverlayAlpha = 0;
    form.Sound.fadeTarget = 100;
    SetUpOptionsPage(form, TOptionsPlace::GameMenu);
    const int mode = PlayModeOf(form.GameMenuReturnState);
    // A negative mode means no play mode lies beneath, so there are no play buttons or game clock
    // to stop.
    if (mode < 0) return;
    SetPlayButtons(form, mode, false);
    form.GameTimer.SetEnabled(false, form.clock.NowMs());
}

void GameMenuLeave(TForm1& form) {
    HideScreenForm(form, "scr_gamemenu_help");
    HideScreenForm(form, "scr_gamemenu");
    WriteConfig(form);
    form.MouseLatch = false;
}

// The end of the exit's fade-out: the play mode under the menu is left for the main menu,
// the player's progress kept.
void LeaveForMainMenu(TForm1& form) {
    form.LeaveState(ssGameMenu);
    form.GameTimer.SetEnabled(false, form.clock.NowMs());
    form.Sound.PlaySound("check");
    // The scene and the progress are saved before the mode is left, while its state is still in
    // place.
    const uint8_t under = form.GameMenuReturnState;
    if (under == ssLevel && form.LevelMap)
        form.LevelMap->SaveSceneState(form.SceneStates[size_t(form.CurrentSceneIndex % SceneSlotCount)]);
    if (IsPlayMode(under)) {
        SaveProgress(form);
        form.LeaveState(under);
    }
    form.OverlayAlpha = 0;
    form.OverlayPhase = 0;
    form.Sound.PlayMusic(1);
    WriteConfig(form);
    form.EnterState(ssMainMenu);
    form.StartFade(false, true, 100, 180, 0);
}

void GameMenuUpdate(TForm1& form) {
    form.StateFrame(TKeyPoll::BeforeFrame);
    const int mode = PlayModeOf(form.GameMenuReturnState);
    if (!form.Fade.Running()) {
        // Escape is ignored while the overlay is already brightening, so the resume is not started
        // twice from here.
        if (KeyWasReleased(form, VK_ESCAPE) && form.OverlayPhase != 2) {
            form.Sound.PlaySound("check");
            GameMenuResume(form);
        }
        if (form.OverlayPhase == 1) {
            DarkenOverlay(form, MenuAlpha);
        } else if (form.OverlayPhase == 2 && BrightenOverlay(form) && mode >= 0) {
            if (PlayModeResumes(form, mode)) {
                SetPlayButtons(form, mode, true);
                form.GameTimer.SetEnabled(true, form.clock.NowMs());
            }
            // Set directly, without EnterState: the mode was only paused, never left, and goes on
            // where it stood.
            form.ScreenState = form.GameMenuReturnState;
            if (form.GameMenuReturnState == ssLevel) form.Sound.fadeTarget = 20;
        }
        DimPlayButtons(form, mode);
    }
    if (form.Fade.fadeOut && form.Fade.timer < 0) {
        form.Fade.fadeOut = false;
        // Only a PendingAction of 0, as set by GameMenuExitToMainMenu, leads to the main menu.
        if (form.PendingAction != 0) return;
        LeaveForMainMenu(form);
    }
}

// Over a play mode the menu darkens the frozen picture; anywhere else only the fades draw.
void DrawGameMenu(TForm1& form) {
    using enum TRenderBlock;
    if (IsPlayMode(form.GameMenuReturnState)) {
        // Overlay comes after the game's picture and before Gui, so it darkens the game but not
        // the menu.
        for (const TRenderBlock block : {Purge, Draw, MoveCursor, Overlay, Gui}) form.RenderStep(block);
        DrawHelpPage(form, OptionsControls(TOptionsPlace::GameMenu).helpPage, 198, 191);
        form.RenderStep(Cursor);
    }
    form.RenderStep(Fades);
}

constexpr TRenderStep GameMenuRecipe[] = {DrawGameMenu};

}  // namespace

void MenuButtonClicked(TForm1& form, int buttonMode) {
    if (PlayModeOf(form.ScreenState) == buttonMode) form.OpenOverlay(ssGameMenu);
}

// ScreenState stays ssGameMenu here, so GameMenuUpdate keeps running until the overlay has
// brightened.
void GameMenuResume(TForm1& form) {
    if (form.ScreenState != ssGameMenu || form.Fade.Running()) return;
    form.LeaveState(ssGameMenu);
    form.OverlayPhase = 2;
}

// Only starts the fade-out; GameMenuUpdate does the leaving when the fade's timer drops below 0.
void GameMenuExitToMainMenu(TForm1& form) {
    form.StartFade(true, false, 100, 0, 180);
    form.PendingAction = 0;
}

constexpr TStateDescriptor GameMenuState{
    .state = ssGameMenu,
    .enter = GameMenuEnter,
    .update = GameMenuUpdate,
    .leave = GameMenuLeave,
    .render = GameMenuRecipe,
};

}  // namespace tortivane
