#include "play/PlaySeams.h"

#include <iterator>

#include "play/PanelButtons.h"
#include "shell/CommonSteps.h"
#include "shell/Form1.h"

namespace tortivane {

namespace {

// What closing a hint of each kind does: the play mode whose buttons go off while it is
// up (-1 none) and the pending action its answer fades out with (-1 none).
struct THintClose {
    int mode;
    int pendingAction;
};

constexpr THintClose HintCloses[] = {
    {1, 0},  {1, -1}, {1, -1}, {1, -1}, {1, 0},  {1, 0},  {0, -1}, {1, 3},  {2, 1},
    {2, -1}, {0, 2},  {1, 2},  {2, 2},  {4, -1}, {4, 2},  {0, -1}, {4, -1}, {1, -1},
    {4, -1}, {2, -1}, {2, -1}, {4, -1}, {4, -1}, {2, 1}, {1, -1},
};

THintClose HintClose(int kind) {
    return kind >= 0 && kind < int(std::size(HintCloses)) ? HintCloses[kind] : THintClose{-1, -1};
}

void AnswerHintAtOnce(TForm1& form) {
    form.StateFrame(TKeyPoll::AfterFrame);
    const THintClose close = HintClose(form.HintKind);
    form.GameTimer.SetEnabled(true, form.clock.NowMs());
    // The release of a press that opened the pop-up came while it was up: free the latch
    // as the pause and the in-game menu do, or the next press in the mode would be lost.
    form.MouseLatch = false;
    if (close.mode >= 0) SetPlayButtons(form, close.mode, true);
    if (!form.ReturnToMode()) {
        form.ChangeState(ssMainMenu);
        return;
    }
    if (close.pendingAction >= 0) {
        form.PendingAction = close.pendingAction;
        form.StartFade(true, false, 100, 0, 180);
    }
}

using enum TRenderBlock;
constexpr TRenderStep HintRecipe[] = {Purge, Draw, Move, PUpdate, Overlay, Particles, Gui, CursorIfVisible};

}  // namespace

void ShowHintStandIn(TForm1& form, int kind) {
    form.OpenOverlay(ssLevelHint);
    form.GameTimer.SetEnabled(false, form.clock.NowMs());
    form.HintKind = kind;
    const THintClose close = HintClose(kind);
    if (close.mode >= 0) SetPlayButtons(form, close.mode, false);
}

constexpr TStateDescriptor HintStandInState{
    .state = ssLevelHint,
    .update = AnswerHintAtOnce,
    .render = HintRecipe,
    .seam = "hint pop-ups are answered on their first frame until the in-game overlays exist (hints_shown)",
};

void OpenPlayOverlay(TForm1& form, uint8_t overlay) {
    form.SeamCalls.push_back(ScreenStateName(overlay) + " over " + ScreenStateName(form.ScreenState));
}

void RequestNextMode(TForm1& form, const std::string& modeName) {
    form.SeamCalls.push_back("pending action " + std::to_string(form.PendingAction) + ": " + modeName);
    form.Sound.PlayMusic(1);
    form.EnterState(ssMainMenu);
    form.StartFade(false, true, 100, 180, 0);
}

}  // namespace tortivane
