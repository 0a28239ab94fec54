// EnterState, UpdateState and LeaveState: each state's steps come from its descriptor;
// an empty field runs the common step below.
#include "shell/CommonSteps.h"
#include "shell/Form1.h"

namespace tortivane {

namespace {

// ssNone, the hint pop-up (set by ShowHint) and the loading state (set by RequestMode)
// have no enter step.
bool HasEnterStep(uint8_t state) {
    return !ScreenStateName(state).empty() && state != ssNone && state != ssLevelHint && state != ssLoading;
}

}  // namespace

void TForm1::EnterState(uint8_t value) {
    // Matches the table's own modulo, so 140 enters state 12, ssLevel.
    const uint8_t state = value % 128;
    if (const auto enter = Descriptor(state).enter) {
        // A descriptor's enter step has to set ScreenState itself, as PreloadingEnter does;
        // nothing here does it afterwards.
        enter(*this);
    } else if (HasEnterStep(state)) {
        ScreenState = state;
    }
}

void TForm1::UpdateState(uint8_t value) {
    const uint8_t state = value % 128;
    if (const auto update = Descriptor(state).update) {
        update(*this);
    } else if (state != ssNone && !ScreenStateName(state).empty()) {
        StateFrame();
    }
}

void TForm1::LeaveState(uint8_t value) {
    if (const auto leave = Descriptor(value % 128).leave) leave(*this);
}

void TForm1::ChangeState(uint8_t next) {
    // Leaving comes first: a leave step may set ScreenState to ssNone, which would wipe out the
    // new state if it ran after the enter step.
    LeaveState(ScreenState);
    EnterState(next);
}

void TForm1::OpenOverlay(uint8_t overlay) {
    // An overlay opened over another keeps the mode recorded first: from ssLevel to ssGameMenu to
    // ssPause, it is still ssLevel.
    if (!IsOverlay(ScreenState)) ModeUnderOverlay = ScreenState;
    if (overlay == ssPause) PauseReturnState = ModeUnderOverlay;
    if (overlay == ssGameMenu) GameMenuReturnState = ModeUnderOverlay;
    if (HasEnterStep(overlay)) {
        EnterState(overlay);
    } else {
        // ssLevelHint comes this way, as it has no enter step.
        ScreenState = overlay;
    }
}

bool TForm1::ReturnToMode() {
    // Without a play mode underneath, the state stays as it is and the caller must choose where to
    // go.
    if (!IsPlayMode(ModeUnderOverlay)) return false;
    ScreenState = ModeUnderOverlay;
    return true;
}

void FrameAfterPolling(TForm1& form) { form.StateFrame(TKeyPoll::BeforeFrame); }

void LeaveToNone(TForm1& form) { form.ScreenState = ssNone; }

void TakeMouseLatchOnPress(TForm1& form, TMouseButton, int, int) { form.TakeMouseLatch(); }

void ReleaseMouseLatch(TForm1& form, TMouseButton, int, int) { form.MouseLatch = false; }

void TForm1::StateFrame(TKeyPoll poll, bool updateGui) {
    if (poll == TKeyPoll::BeforeFrame) Keyboard.Poll();
    Device.Render(0xFF000000);
    // The GUI updates after it was drawn, so its changes show in the next frame.
    if (updateGui) GuiBase.Update();
    Device.Present();
    if (poll == TKeyPoll::AfterFrame) Keyboard.Poll();
}

}  // namespace tortivane
