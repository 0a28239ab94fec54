/*
 * Holds a play mode still under a darkened picture and hands it back once the picture is bright
 * again. OverlayPhase leads through it: 1 darkens, 0 holds, and 2 brightens after a key or the
 * pause button. ScreenState returns to PauseReturnState only when phase 2 ends, and PauseEnter
 * already reads PauseReturnState, so it must be set before.
 */
#include "screens/PauseOverlay.h"

#include "extragames/PuzzleTiles.h"
#include "gui/GuiButton.h"
#include "play/PanelButtons.h"
#include "screens/OverlayAnimation.h"
#include "screens/ScreenCommon.h"
#include "shell/Form1.h"
#include "shell/input/VirtualKeys.h"

namespace tortivane {

namespace {

constexpr double PauseAlpha = 210;

const char* PauseButtonOf(int playMode) {
    switch (playMode) {
    case 0: return "b_map_pause";
    case 1: return "b_game_pause";
    case 2: return "b_extragame_pause";
    case 4: return "b_cookschool_pause";
    default: return nullptr;
    }
}

void PauseEnter(TForm1& form) {
    form.ScreenState = ssPause;
    form.OverlayPhase = 1;
    form.OverlayAlpha = 0;
    const int mode = PlayModeOf(form.PauseReturnState);
    // Over no play mode there are no buttons to switch and no timer to stop.
    if (mode < 0) return;
    SetPlayButtons(form, mode, false);
    // An extra game must not be frozen with a tile still in hand.
    if (mode == 2) {
        DropCarriedTile(form);
        form.MouseLatch = false;
    }
    form.GameTimer.SetEnabled(false, form.clock.NowMs());
    // This has to follow SetPlayButtons, which switches the mode's buttons off: the pause button
    // is needed again to close the pause.
    if (TGuiButton* button = FindButton(form, PauseButtonOf(mode))) {
        button->SetEnabled(true);
        button->Pressed = false;
        button->DimSwitch = false;
    }
}

void PauseLeave(TForm1& form) {
    // The clock runs again as soon as the pause is closed, while the picture is still brightening.
    if (PlayModeResumes(form, PlayModeOf(form.PauseReturnState))) form.GameTimer.SetEnabled(true, form.clock.NowMs());
    form.MouseLatch = false;
}

void ClosePause(TForm1& form) {
    form.Sound.PlaySound("check");
    form.LeaveState(ssPause);
    form.OverlayPhase = 2;
}

void PauseUpdate(TForm1& form) {
    form.StateFrame();
    if (form.Fade.Running()) return;
    // The pause over no play mode (nothing opens one there) brightens and stays.
    const int mode = PlayModeOf(form.PauseReturnState);
    // The phase test keeps a second key press from closing twice. Closing works during the
    // darkening too, and the picture then brightens from the alpha it had reached.
    if (form.OverlayPhase != 2 &&
        (KeyWasReleased(form, VK_ESCAPE) || KeyWasReleased(form, VK_F1) || KeyWasReleased(form, 'P')))
        ClosePause(form);
    if (form.OverlayPhase == 1) {
        DarkenOverlay(form, PauseAlpha);
    } else if (form.OverlayPhase == 2 && BrightenOverlay(form) && mode >= 0) {
        if (PlayModeResumes(form, mode)) {
            SetPlayButtons(form, mode, true);
            form.GameTimer.SetEnabled(true, form.clock.NowMs());
        }
        form.ScreenState = form.PauseReturnState;
    }
    // Comes after the alpha has moved, so the buttons match this frame's picture.
    DimPlayButtons(form, mode, /*keepPauseBright=*/true);
}

// The edition's pause word over the darkened picture.
void DrawPauseText(TForm1& form) {
    TAsphyreFont* font = form.Fonts.Item(3);
    if (!font) return;
    const std::string& text = form.VersionParams.PauseText;
    // Centred on x = 400: a text 120 wide starts at 340.
    font->TextOut(form.Device.Canvas(), text, float(400 - font->TextWidth(text) / 2), 280, 0xFF1721FC);
}

using enum TRenderBlock;
constexpr TRenderStep PauseRecipe[] = {Purge, Draw, MoveCursor, PUpdate, Overlay, Gui, DrawPauseText, Cursor};

}  // namespace

void OpenPause(TForm1& form) { form.OpenOverlay(ssPause); }

// Under the pause a click closes it whatever the button's mode, and does nothing once the
// brightening has begun. Otherwise the button opens the pause only over its own mode.
void PauseButtonClicked(TForm1& form, int buttonMode) {
    if (form.ScreenState == ssPause) {
        if (form.OverlayPhase != 2) {
            form.LeaveState(ssPause);
            form.OverlayPhase = 2;
        }
    } else if (PlayModeOf(form.ScreenState) == buttonMode) {
        OpenPause(form);
    }
}

constexpr TStateDescriptor PauseState{
    .state = ssPause,
    .enter = PauseEnter,
    .update = PauseUpdate,
    .leave = PauseLeave,
    .render = PauseRecipe,
};

}  // namespace tortivane
