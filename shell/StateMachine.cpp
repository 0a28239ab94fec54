// EnterState, UpdateState and LeaveState: each screen state's three steps. States whose
// screens arrive with later work run the common steps here: the enter step makes the
// state current, the update step draws the frame by the state's recipe.
#include "shell/Form1.h"
#include "shell/Preloading.h"
#include "screens/Splash.h"

namespace tortivane {

namespace {

// States whose update step polls the keyboard device first.
bool PollsKeyboard(uint8_t state) {
    switch (state) {
    case ssMainMenu: case ssOptions: case ssLoading: case ssGameMenu: case ssMap: case ssExtraGame:
    case ssCookSchool: case ssRecipe:
        return true;
    default:
        return false;
    }
}

// The leave steps that set ssNone.
bool LeavesToNone(uint8_t state) {
    switch (state) {
    case ssMainMenu: case ssOptions: case ssLoading: case ssMap: case ssExtraGame: case ssPreloading:
    case ssCookSchool:
        return true;
    default:
        return false;
    }
}

bool HasEnterStep(uint8_t state) {
    return !ScreenStateName(state).empty() && state != ssNone && state != ssLevelHint && state != ssLoading;
}

}  // namespace

void TForm1::EnterState(uint8_t value) {
    const uint8_t state = value % 128;
    switch (state) {
    case ssSplash: SplashEnter(*this); break;
    case ssPreloading: PreloadingEnter(*this); break;
    case ssExitPromo:
        ScreenState = ssExitPromo;
        Timer1.SetEnabled(true, clock.NowMs());
        break;
    default:
        if (HasEnterStep(state)) ScreenState = state;
        break;
    }
}

void TForm1::UpdateState(uint8_t value) {
    const uint8_t state = value % 128;
    switch (state) {
    case ssNone:
        break;
    case ssSplash: SplashUpdate(*this); break;
    case ssPreloading: PreloadingUpdate(*this); break;
    default:
        if (ScreenStateName(state).empty()) break;
        if (PollsKeyboard(state)) Keyboard.Poll();
        Device.Render(0xFF000000);
        if (state != ssLevel) GuiBase.Update();
        Device.Present();
        if (state == ssLevelHint) Keyboard.Poll();
        break;
    }
}

void TForm1::LeaveState(uint8_t value) {
    const uint8_t state = value % 128;
    switch (state) {
    case ssSplash: SplashLeave(*this); break;
    case ssPreloading: PreloadingLeave(*this); break;
    default:
        if (LeavesToNone(state)) ScreenState = ssNone;
        break;
    }
}

void TForm1::ChangeState(uint8_t next) {
    LeaveState(ScreenState);
    EnterState(next);
}

}  // namespace tortivane
