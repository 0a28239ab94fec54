// EnterState, UpdateState and LeaveState: each screen state's three steps. States whose
// screens arrive with later work run the common steps here: the enter step makes the
// state current, the update step draws the frame by the state's recipe.
#include "shell/Form1.h"
#include "shell/Preloading.h"
#include "promo/ExitPromo.h"
#include "screens/Credits.h"
#include "screens/Highscores.h"
#include "screens/HowToPlay.h"
#include "screens/MainMenu.h"
#include "screens/Options.h"
#include "screens/Profiles.h"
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
    case ssMainMenu: MainMenuEnter(*this); break;
    case ssExitGameConfirm: ExitConfirmEnter(*this); break;
    case ssEnterName: EnterNameEnter(*this); break;
    case ssChangePlayer: ChangePlayerEnter(*this); break;
    case ssCreatePlayer: CreatePlayerEnter(*this); break;
    case ssDeletePlayer: DeletePlayerEnter(*this); break;
    case ssHighscores: HighscoresEnter(*this); break;
    case ssClearHighscores: ClearHighscoresEnter(*this); break;
    case ssOptions: OptionsEnter(*this); break;
    case ssCredits: CreditsEnter(*this); break;
    case ssHowToPlay: HowToPlayEnter(*this); break;
    case ssExitPromo: ExitPromoEnter(*this); break;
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
    case ssMainMenu: MainMenuUpdate(*this); break;
    case ssExitGameConfirm: ExitConfirmUpdate(*this); break;
    case ssEnterName: EnterNameUpdate(*this); break;
    case ssChangePlayer: ChangePlayerUpdate(*this); break;
    case ssCreatePlayer: CreatePlayerUpdate(*this); break;
    case ssDeletePlayer: DeletePlayerUpdate(*this); break;
    case ssHighscores: HighscoresUpdate(*this); break;
    case ssClearHighscores: ClearHighscoresUpdate(*this); break;
    case ssOptions: OptionsUpdate(*this); break;
    case ssCredits: CreditsUpdate(*this); break;
    case ssHowToPlay: HowToPlayUpdate(*this); break;
    case ssExitPromo: ExitPromoUpdate(*this); break;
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
    case ssMainMenu: MainMenuLeave(*this); break;
    case ssExitGameConfirm: ExitConfirmLeave(*this); break;
    case ssEnterName: EnterNameLeave(*this); break;
    case ssChangePlayer: ChangePlayerLeave(*this); break;
    case ssCreatePlayer: CreatePlayerLeave(*this); break;
    case ssDeletePlayer: DeletePlayerLeave(*this); break;
    case ssHighscores: HighscoresLeave(*this); break;
    case ssClearHighscores: ClearHighscoresLeave(*this); break;
    case ssOptions: OptionsLeave(*this); break;
    case ssCredits: CreditsLeave(*this); break;
    case ssHowToPlay: HowToPlayLeave(*this); break;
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
