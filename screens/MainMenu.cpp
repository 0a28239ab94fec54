/*
 * Runs the main menu and the exit confirmation as screen states: enter shows a form, update runs
 * each frame, leave hides the form, and the handlers leave one state before they enter the next. A
 * new game takes two steps: StartNewGame sets the counters and starts a fade, and MainMenuUpdate
 * sees the fade end and calls BeginCampaign. ExitYes writes the config before the game goes on to
 * its exit.
 */
#include "screens/MainMenu.h"

#include <algorithm>

#include "play/Campaign.h"
#include "screens/SaveErrorBox.h"
#include "screens/ScreenBindings.h"
#include "screens/ScreenCommon.h"
#include "screens/ScreenNames.h"
#include "shell/save/Config.h"
#include "shell/Form1.h"
#include "shell/formats/TextEncoding.h"
#include "shell/input/VirtualKeys.h"
#include "weblinks/WebLinks.h"

namespace tortivane {

namespace {

// Clamps the index to 0..MaxPlayers - 1, so a stored -1 reads record 0 instead of memory outside
// the array.
const TPlayerRecord& CurrentRecord(const TForm1& form) {
    return form.Players[size_t(std::clamp(form.Settings.currentPlayer, 0, MaxPlayers - 1))];
}

void LeaveMainMenuFor(TForm1& form, uint8_t next) {
    form.LeaveState(ssMainMenu);
    form.EnterState(next);
}

}  // namespace

// --- main menu ------------------------------------------------------------------------------

void MainMenuEnter(TForm1& form) {
    form.ScreenState = ssMainMenu;
    ShowScreenForm(form, names::MainMenuForm);
    SetLabelText(form, names::HelloLabel, form.VersionParams.HelloText + form.Settings.currentPlayerName + "!");
}

void MainMenuUpdate(TForm1& form) {
    MenuFrame(form, TPoll::Yes);
    // The flag is cleared as soon as the end is seen, or the same finished fade would start the
    // campaign again at the next update.
    if (form.Fade.fadeOut && FadeEnded(form)) {
        // The new game's fade-out is over.
        form.Fade.fadeOut = false;
        form.GameDifficulty = 0;
        form.Sound.PlayMusic(2);
        form.Sound.PlaySound("check");
        // The menu is left here because BeginCampaign only enters the next state and leaves
        // nothing itself.
        form.LeaveState(ssMainMenu);
        BeginCampaign(form);
        return;
    }
    // Escape is not read during the fade-in, nor in the frame that ends it; it works from the next
    // frame on.
    if (form.Fade.fadeIn) {
        if (FadeEnded(form)) form.Fade.fadeIn = false;
    } else if (KeyWasReleased(form, VK_ESCAPE)) {
        RunScreenBinding(form, "b_mainmenu_exit");
    }
}

void MainMenuLeave(TForm1& form) {
    form.ScreenState = ssNone;
    HideScreenForm(form, names::MainMenuForm);
}

// The menu stays the current state until the fade is over; only then does the campaign begin.
void StartNewGame(TForm1& form) {
    form.LevelNumber = 1;
    // The counter holds an encoded value, so a plain 3 must not be stored in it.
    form.LivesCounter = EncodeCounter(3);
    // The cook school fills its recipe table for the new game when it arrives.
    form.StartFade(true, false, 100, 0, 180);
}

void MainMenuToHighscores(TForm1& form) {
    form.WorldTableType = 0;
    LeaveMainMenuFor(form, ssHighscores);
}

void MainMenuToOptions(TForm1& form) { LeaveMainMenuFor(form, ssOptions); }
void MainMenuToCredits(TForm1& form) { LeaveMainMenuFor(form, ssCredits); }
void MainMenuToExitConfirm(TForm1& form) { LeaveMainMenuFor(form, ssExitGameConfirm); }
void MainMenuToChangePlayer(TForm1& form) { LeaveMainMenuFor(form, ssChangePlayer); }

void OpenWebsite(TForm1& form) { OpenLinkFile(form, "website.url"); }

void BeginCampaign(TForm1& form) {
    if (CurrentRecord(form).oneTimeFlags[StorySeenFlag] != 0) {
        RestoreProgress(form);
        form.RequestMode("map");
    } else {
        form.EnterState(ssStory);
    }
}

// --- exit confirmation ----------------------------------------------------------------------

void ExitConfirmEnter(TForm1& form) {
    form.ScreenState = ssExitGameConfirm;
    ShowScreenForm(form, names::ExitGameForm);
}

void ExitConfirmUpdate(TForm1& form) {
    if (KeyWasReleased(form, VK_ESCAPE)) RunScreenBinding(form, "b_exit_no");
    MenuFrame(form, TPoll::No);
}

void ExitConfirmLeave(TForm1& form) { HideScreenForm(form, names::ExitGameForm); }

void ExitYes(TForm1& form) {
    form.LeaveState(ssExitGameConfirm);
    // The box is tried only after a failed write. If it cannot open either, the exit goes straight
    // on, so a failed save never blocks leaving.
    if (!WriteConfig(form) && SaveErrorBoxOpen(form)) {
        // The player reads why the progress is lost before the game ends.
        form.AfterSaveErrorBox = [](TForm1& f) { f.EnterState(ssExitPromo); };
        return;
    }
    form.EnterState(ssExitPromo);
}

// The window's close request reaches the exit confirmation from the change-player screen
// too, where the last player may just have been deleted: without a player the way back
// leads there, the one screen that can create one.
void ExitNo(TForm1& form) {
    form.LeaveState(ssExitGameConfirm);
    form.EnterState(form.Settings.playerCount > 0 ? ssMainMenu : ssChangePlayer);
}

// Several screens share this query, so it names no state to leave. The bool is not written and
// keeps the caller's value.
void AskToLeaveGame(TForm1& form, bool&) { form.ChangeState(ssExitGameConfirm); }

constexpr TStateDescriptor MainMenuState{
    .state = ssMainMenu,
    .enter = MainMenuEnter,
    .update = MainMenuUpdate,
    .leave = MainMenuLeave,
    .render = MenuRecipe,
    .closeQuery = AskToLeaveGame,
};

constexpr TStateDescriptor ExitConfirmState{
    .state = ssExitGameConfirm,
    .enter = ExitConfirmEnter,
    .update = ExitConfirmUpdate,
    .leave = ExitConfirmLeave,
    .render = MenuRecipe,
};

}  // namespace tortivane
