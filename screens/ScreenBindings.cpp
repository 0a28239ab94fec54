/*
 * Holds the table that ties each button name to a handler, a fade guard and a click sound, and
 * carries out its rows. BindScreenHandlers puts the rows on the controls of the loaded screen
 * file; a click then goes through RunRow, which tests the guard, plays the sound and calls the
 * action. RunScreenBinding reaches the same RunRow by name, so a key press and a click behave
 * alike. The small templates above the table bring handlers of different shapes to the one
 * signature that a row stores.
 */
#include "screens/ScreenBindings.h"

#include <array>
#include <string>
#include <vector>

#include "gui/GuiButton.h"
#include "gui/GuiLabel.h"
#include "gui/GuiListBox.h"
#include "screens/Credits.h"
#include "screens/GameMenu.h"
#include "screens/Highscores.h"
#include "screens/HintPopUp.h"
#include "screens/HowToPlay.h"
#include "screens/InGameOverlays.h"
#include "screens/MainMenu.h"
#include "screens/Options.h"
#include "screens/PauseOverlay.h"
#include "screens/Profiles.h"
#include "screens/RecipeBook.h"
#include "screens/SaveErrorBox.h"
#include "screens/ScreenCommon.h"
#include "screens/ScreenNames.h"
#include "screens/StoryButtons.h"
#include "shell/Form1.h"

namespace tortivane {

namespace {

using enum TClickSound;
using P = TOptionsPlace;

// The handler is a template argument, so each use makes its own plain function that fits the row's
// action pointer, with nothing captured. The control name is dropped because these handlers need
// just the form.
template <void (*Handler)(TForm1&)>
void Run(TForm1& form, std::string_view) {
    Handler(form);
}

// As Run, for handlers shared by the main menu's options and the in-game menu: Place tells them
// which of the two sets of controls was clicked.
template <void (*Handler)(TForm1&, TOptionsPlace), TOptionsPlace Place>
void RunAt(TForm1& form, std::string_view) {
    Handler(form, Place);
}

// One handler serves the pause buttons of several play modes. The number is fixed in the row: 0
// for b_map_pause, 1 for b_game_pause, 2 for b_extragame_pause, 4 for b_cookschool_pause.
template <int PlayMode>
void PauseButton(TForm1& form, std::string_view) {
    PauseButtonClicked(form, PlayMode);
}

// Takes the same mode numbers as PauseButton, so the two rows of a mode must carry the same one.
template <int PlayMode>
void MenuButton(TForm1& form, std::string_view) {
    MenuButtonClicked(form, PlayMode);
}

// The in-game overlays take these clicks over once they exist.

constexpr bool Guarded = true, Open = false;

// The array size follows from the rows, so a new row needs no count changed. Keep each name to one
// row: with two, RunScreenBinding would run the first while BindScreenHandlers would leave the
// last on the control. The array lives as long as the program, which the click handlers rely on,
// as they hold references to its rows.
const std::array Bindings{
    // main menu
    TScreenBinding{"b_mainmenu_startgame", Guarded, Check, Run<StartNewGame>},
    TScreenBinding{"b_mainmenu_highscore", Guarded, Cancel, Run<MainMenuToHighscores>},
    TScreenBinding{"b_mainmenu_options", Guarded, Check, Run<MainMenuToOptions>},
    TScreenBinding{"b_mainmenu_credits", Guarded, Cancel, Run<MainMenuToCredits>},
    TScreenBinding{"b_mainmenu_exit", Guarded, Check, Run<MainMenuToExitConfirm>},
    TScreenBinding{"b_mainmenu_presshere", Guarded, Cancel, Run<MainMenuToChangePlayer>},
    TScreenBinding{"b_mainmenu_logo", Guarded, None, Run<OpenWebsite>},
    // exit confirmation
    TScreenBinding{"b_exit_yes", Open, None, Run<ExitYes>},
    TScreenBinding{"b_exit_no", Open, Check, Run<ExitNo>},
    // credits
    TScreenBinding{"b_credits_back", Open, Check, Run<CreditsBack>},
    // highscores and their clear confirmation
    TScreenBinding{"b_highscore_back", Open, Check, Run<HighscoreBack>},
    TScreenBinding{"b_highscore_clear", Open, Check, Run<HighscoreClear>},
    TScreenBinding{"b_highscore_view", Open, Check, Run<HighscoreView>},
    TScreenBinding{"b_clear_yes", Open, Check, Run<ClearYes>},
    TScreenBinding{"b_clear_no", Open, Check, Run<ClearNo>},
    // players
    TScreenBinding{"b_change_back", Open, Check, Run<ChangeBack>},
    TScreenBinding{"b_change_delete", Open, Check, Run<ChangeDelete>},
    TScreenBinding{"b_change_create", Open, Check, Run<ChangeCreate>},
    TScreenBinding{"b_create_create", Open, Check, Run<CreateCreate>},
    TScreenBinding{"b_delete_yes", Open, Check, Run<DeleteYes>},
    TScreenBinding{"b_delete_no", Open, Check, Run<DeleteNo>},
    TScreenBinding{"b_entername_create", Open, Check, Run<EnterNameCreate>},
    // options of the main menu
    TScreenBinding{"b_options_resume", Open, Check, Run<OptionsResume>},
    TScreenBinding{"b_options_exittomm", Open, Check, Run<OptionsResume>},
    TScreenBinding{"b_options_options_options", Open, Cancel, RunAt<ShowOptionsTab, P::MainMenu>},
    TScreenBinding{"b_options_help_options", Open, Cancel, RunAt<ShowOptionsTab, P::MainMenu>},
    TScreenBinding{"b_options_options_help", Open, Cancel, RunAt<ShowHelpTab, P::MainMenu>},
    TScreenBinding{"b_options_help_help", Open, Cancel, RunAt<ShowHelpTab, P::MainMenu>},
    TScreenBinding{"b_options_options_musicmax", Open, CancelAfter, RunAt<MusicUp, P::MainMenu>},
    TScreenBinding{"b_options_options_musicmin", Open, CancelAfter, RunAt<MusicDown, P::MainMenu>},
    TScreenBinding{"b_options_options_soundsmax", Open, CancelAfter, RunAt<SoundUp, P::MainMenu>},
    TScreenBinding{"b_options_options_soundsmin", Open, CancelAfter, RunAt<SoundDown, P::MainMenu>},
    TScreenBinding{"b_options_options_fullscreen", Open, Own, RunAt<ToggleFullScreen, P::MainMenu>},
    TScreenBinding{"b_options_help_next", Open, Check, Run<NextHelpPage>},
    TScreenBinding{"b_options_help_previous", Open, Check, Run<PreviousHelpPage>},
    // end-of-run panels
    TScreenBinding{"b_yourscore_next", Open, None, Run<YourScoreNext>},
    TScreenBinding{"b_stagecomplete_ok", Open, None, Run<StageCompleteOk>},
    // how to play
    TScreenBinding{"b_howtoplay_ok", Open, Check, Run<HowToPlayOk>},
    TScreenBinding{"b_howtoplay_left", Open, Check, Run<HowToPlayLeft>},
    TScreenBinding{"b_howtoplay_right", Open, Check, Run<HowToPlayRight>},
    TScreenBinding{"b_howtoplay_tips", Open, None, Run<HowToPlayTips>},
    // story
    TScreenBinding{"b_story_next", Open, Check, Run<StoryNext>},
    TScreenBinding{"b_story_skip", Open, Check, Run<StorySkip>},
    TScreenBinding{"b_story_check", Open, None, Run<StoryCheck>},
    // the play modes' pause and menu buttons
    TScreenBinding{"b_game_pause", Guarded, Check, PauseButton<1>},
    TScreenBinding{"b_game_menu", Guarded, Check, MenuButton<1>},
    TScreenBinding{"b_map_pause", Guarded, Check, PauseButton<0>},
    TScreenBinding{"b_map_menu", Guarded, Check, MenuButton<0>},
    TScreenBinding{"b_extragame_pause", Guarded, Check, PauseButton<2>},
    TScreenBinding{"b_extragame_menu", Guarded, None, MenuButton<2>},
    TScreenBinding{"b_cookschool_pause", Guarded, None, PauseButton<4>},
    TScreenBinding{"b_cookschool_menu", Guarded, None, MenuButton<4>},
    // in-game menu
    TScreenBinding{"b_gamemenu_resume", Guarded, Check, Run<GameMenuResume>},
    TScreenBinding{"b_gamemenu_exittomm", Guarded, Check, Run<GameMenuExitToMainMenu>},
    TScreenBinding{"b_gamemenu_options_options", Guarded, Cancel, RunAt<ShowOptionsTab, P::GameMenu>},
    TScreenBinding{"b_gamemenu_help_options", Guarded, Cancel, RunAt<ShowOptionsTab, P::GameMenu>},
    TScreenBinding{"b_gamemenu_options_help", Guarded, Cancel, RunAt<ShowHelpTab, P::GameMenu>},
    TScreenBinding{"b_gamemenu_help_help", Guarded, Cancel, RunAt<ShowHelpTab, P::GameMenu>},
    TScreenBinding{"b_gamemenu_options_musicmax", Guarded, CancelAfter, RunAt<MusicUp, P::GameMenu>},
    TScreenBinding{"b_gamemenu_options_musicmin", Guarded, CancelAfter, RunAt<MusicDown, P::GameMenu>},
    TScreenBinding{"b_gamemenu_options_soundsmax", Guarded, CancelAfter, RunAt<SoundUp, P::GameMenu>},
    TScreenBinding{"b_gamemenu_options_soundsmin", Guarded, CancelAfter, RunAt<SoundDown, P::GameMenu>},
    TScreenBinding{"b_gamemenu_options_fullscreen", Guarded, Own, RunAt<ToggleFullScreen, P::GameMenu>},
    TScreenBinding{"b_gamemenu_help_next", Open, Check, Run<NextHelpPage>},
    TScreenBinding{"b_gamemenu_help_previous", Open, Check, Run<PreviousHelpPage>},
    // hint pop-up and recipe book
    TScreenBinding{"b_hintingame_ok", Open, None, Run<AnswerHint>},
    TScreenBinding{"b_recipe_ok", Guarded, Check, Run<RecipeOk>},
    TScreenBinding{"b_recipe_next", Open, Check, Run<RecipeNext>},
    TScreenBinding{"b_recipe_prev", Open, Check, Run<RecipePrev>},
    // the box that says a save failed
    TScreenBinding{"b_saveerror_ok", Open, Check, Run<SaveErrorOk>},
};

// The pause and menu buttons that darken with the game under an overlay. The cook
// school's pair is left as the screen file has it.
constexpr std::array<const char*, 6> DimmedPlayButtons{
    "b_game_pause", "b_game_menu", "b_extragame_pause", "b_extragame_menu", "b_map_pause", "b_map_menu",
};

// The guard comes first, so a click dropped during a fade makes no sound either. Check and Cancel
// sound before the action, CancelAfter behind it: for b_options_options_musicmax, MusicUp runs and
// then "cancel" plays. None and Own play nothing here.
void RunRow(TForm1& form, const TScreenBinding& row) {
    if (row.guarded && FadeRunning(form)) return;
    if (row.sound == Check) form.Sound.PlaySound("check");
    if (row.sound == Cancel) form.Sound.PlaySound("cancel");
    row.action(form, row.control);
    if (row.sound == CancelAfter) form.Sound.PlaySound("cancel");
}

}  // namespace

// A view of the static table, not a copy; it stays valid for the whole run.
std::span<const TScreenBinding> ScreenBindings() { return Bindings; }

// Call it once the screen file is loaded, because a control that cannot be found yet is passed
// over without a word and stays unbound. The handlers keep a reference to the form, so the form
// must outlive every click.
void BindScreenHandlers(TForm1& form) {
    for (const TScreenBinding& row : Bindings) {
        // The lambda may hold row by reference because the loop variable is itself a reference to
        // an element of the static table. The control passed to OnClick is ignored, as the row
        // already knows its name.
        if (TGuiControl* control = form.GuiBase.FindControl(row.control))
            control->OnClick = [&form, &row](TGuiControl*) { RunRow(form, row); };
    }
    for (const char* name : DimmedPlayButtons) {
        if (TGuiButton* button = FindButton(form, name)) {
            // The switch makes the button ready to darken; amount 0 starts it at full brightness.
            button->DimSwitch = true;
            button->DimAmount = 0;
        }
    }
    // Wherever a name shows, a name of broad letters shrinks to fit rather than spill.
    std::vector<std::string> nameLabels{names::HelloLabel, names::DeleteNameLabel};
    // Places count from 1 up to and including HighscoreCount, one label for each.
    for (int place = 1; place <= HighscoreCount; ++place) nameLabels.push_back(names::HighscoreNameLabel(place));
    // FindLabel gives nullptr for a missing name or a control of another class, so such a name is
    // skipped.
    for (const std::string& name : nameLabels)
        if (TGuiLabel* label = FindLabel(form, name)) label->FitText = true;
    // The list draws many names in one control, so it has a fitting switch of its own for its
    // items.
    if (TGuiListBox* list = FindListBox(form, names::PlayersList)) list->FitItems = true;
}

// Compares the whole name, row by row, and stops at the first match. True says that a row was
// found, not that its action ran: b_recipe_ok during a fade is dropped by the guard in RunRow and
// still returns true. The control itself is not looked up, so a row works even when the screen
// file has no such button.
bool RunScreenBinding(TForm1& form, std::string_view control) {
    for (const TScreenBinding& row : Bindings) {
        if (control == row.control) {
            RunRow(form, row);
            return true;
        }
    }
    return false;
}

}  // namespace tortivane
