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

// The states with steps of their own; the others run the common steps below.
struct TStateSteps {
    uint8_t state;
    void (*enter)(TForm1&);
    void (*update)(TForm1&);
    void (*leave)(TForm1&);  // none: the common leave step
};

constexpr TStateSteps OwnSteps[] = {
    {ssSplash, SplashEnter, SplashUpdate, SplashLeave},
    {ssPreloading, PreloadingEnter, PreloadingUpdate, PreloadingLeave},
    {ssMainMenu, MainMenuEnter, MainMenuUpdate, MainMenuLeave},
    {ssExitGameConfirm, ExitConfirmEnter, ExitConfirmUpdate, ExitConfirmLeave},
    {ssEnterName, EnterNameEnter, EnterNameUpdate, EnterNameLeave},
    {ssChangePlayer, ChangePlayerEnter, ChangePlayerUpdate, ChangePlayerLeave},
    {ssCreatePlayer, CreatePlayerEnter, CreatePlayerUpdate, CreatePlayerLeave},
    {ssDeletePlayer, DeletePlayerEnter, DeletePlayerUpdate, DeletePlayerLeave},
    {ssHighscores, HighscoresEnter, HighscoresUpdate, HighscoresLeave},
    {ssClearHighscores, ClearHighscoresEnter, ClearHighscoresUpdate, ClearHighscoresLeave},
    {ssOptions, OptionsEnter, OptionsUpdate, OptionsLeave},
    {ssCredits, CreditsEnter, CreditsUpdate, CreditsLeave},
    {ssHowToPlay, HowToPlayEnter, HowToPlayUpdate, HowToPlayLeave},
    {ssExitPromo, ExitPromoEnter, ExitPromoUpdate, nullptr},
};

const TStateSteps* StepsOf(uint8_t state) {
    for (const TStateSteps& steps : OwnSteps)
        if (steps.state == state) return &steps;
    return nullptr;
}

}  // namespace

void TForm1::EnterState(uint8_t value) {
    const uint8_t state = value % 128;
    if (const TStateSteps* steps = StepsOf(state)) {
        steps->enter(*this);
    } else if (HasEnterStep(state)) {
        ScreenState = state;
    }
}

void TForm1::UpdateState(uint8_t value) {
    const uint8_t state = value % 128;
    if (const TStateSteps* steps = StepsOf(state)) {
        steps->update(*this);
        return;
    }
    if (state == ssNone || ScreenStateName(state).empty()) return;
    if (PollsKeyboard(state)) Keyboard.Poll();
    Device.Render(0xFF000000);
    if (state != ssLevel) GuiBase.Update();
    Device.Present();
    if (state == ssLevelHint) Keyboard.Poll();
}

void TForm1::LeaveState(uint8_t value) {
    const uint8_t state = value % 128;
    const TStateSteps* steps = StepsOf(state);
    if (steps != nullptr && steps->leave != nullptr) {
        steps->leave(*this);
    } else if (LeavesToNone(state)) {
        ScreenState = ssNone;
    }
}

void TForm1::ChangeState(uint8_t next) {
    LeaveState(ScreenState);
    EnterState(next);
}

}  // namespace tortivane
