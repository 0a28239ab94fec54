/*
 * Fills and shows the highscore table and asks for confirmation before it is cleared. Each screen
 * is a state with its own enter, update and leave functions, and the button handlers move between
 * them through ChangeState. The labels are written only on entering the table, so changed entries
 * appear when the state is entered again. Escape runs the same binding as the back or "no" button.
 */
#include "screens/Highscores.h"

#include "screens/MainMenu.h"
#include "screens/ScreenBindings.h"
#include "screens/ScreenCommon.h"
#include "screens/ScreenNames.h"
#include "shell/Form1.h"
#include "shell/input/VirtualKeys.h"
#include "weblinks/WebLinks.h"

namespace tortivane {

namespace {

// Pads 0 to 9 only: 5 gives "05", 12 gives "12", and a negative number is printed as it is.
std::string TwoDigits(int32_t n) { return (n >= 0 && n < 10 ? "0" : "") + std::to_string(n); }

// Leaving comes first, so the old form is hidden before the new one is shown.
void ChangeState(TForm1& form, uint8_t from, uint8_t to) {
    form.LeaveState(from);
    form.EnterState(to);
}

}  // namespace

// 1 hour, 2 minutes and 3 seconds give "01:02:03".
std::string FormatHighscoreTime(const TLocalHiscore& entry) {
    return TwoDigits(entry.hours) + ":" + TwoDigits(entry.minutes) + ":" + TwoDigits(entry.seconds);
}

// --- highscores -----------------------------------------------------------------------------

void HighscoresEnter(TForm1& form) {
    form.ScreenState = ssHighscores;
    ShowScreenForm(form, names::HighscoreForm);
    // Places count from 1 in the label names but from 0 in the array, so place 1 reads
    // Highscores[0].
    for (int place = 1; place <= HighscoreCount; ++place) {
        const TLocalHiscore& entry = form.Highscores[size_t(place - 1)];
        SetLabelText(form, names::HighscorePlaceLabel(place), std::to_string(place));
        SetLabelText(form, names::HighscoreNameLabel(place), entry.name);
        SetLabelText(form, names::HighscoreTimeLabel(place), FormatHighscoreTime(entry));
    }
}

// The table is also entered with a fade-in after a finished game.
void HighscoresUpdate(TForm1& form) {
    // Escape is looked at only when no fade is running, so the table cannot be left halfway
    // through one.
    if (form.Fade.fadeOut) {
        if (FadeEnded(form)) form.Fade.fadeOut = false;
    } else if (form.Fade.fadeIn) {
        if (FadeEnded(form)) form.Fade.fadeIn = false;
    } else if (KeyWasReleased(form, VK_ESCAPE)) {
        RunScreenBinding(form, "b_highscore_back");
    }
    MenuFrame(form, TPoll::No);
}

void HighscoresLeave(TForm1& form) { HideScreenForm(form, names::HighscoreForm); }

void HighscoreBack(TForm1& form) { ChangeState(form, ssHighscores, ssMainMenu); }
void HighscoreClear(TForm1& form) { ChangeState(form, ssHighscores, ssClearHighscores); }

// Only table type 0 has an address on the score server.
void HighscoreView(TForm1& form) { OpenWorldTable(form); }

// --- clear confirmation ---------------------------------------------------------------------

void ClearHighscoresEnter(TForm1& form) {
    form.ScreenState = ssClearHighscores;
    ShowScreenForm(form, names::ClearForm);
}

void ClearHighscoresUpdate(TForm1& form) {
    if (KeyWasReleased(form, VK_ESCAPE)) RunScreenBinding(form, "b_clear_no");
    MenuFrame(form, TPoll::No);
}

void ClearHighscoresLeave(TForm1& form) { HideScreenForm(form, names::ClearForm); }

void ClearYes(TForm1& form) {
    // The reset has to come before the change of state, because HighscoresEnter copies the entries
    // into the labels.
    ResetHighscores(form.Highscores, form.VersionParams.DefaultPlayerName, form.Random);
    ChangeState(form, ssClearHighscores, ssHighscores);
}

// Goes back with the entries untouched; the table is simply filled again from them.
void ClearNo(TForm1& form) { ChangeState(form, ssClearHighscores, ssHighscores); }

constexpr TStateDescriptor HighscoresState{
    .state = ssHighscores,
    .enter = HighscoresEnter,
    .update = HighscoresUpdate,
    .leave = HighscoresLeave,
    .render = MenuRecipe,
    .closeQuery = AskToLeaveGame,
};

constexpr TStateDescriptor ClearHighscoresState{
    .state = ssClearHighscores,
    .enter = ClearHighscoresEnter,
    .update = ClearHighscoresUpdate,
    .leave = ClearHighscoresLeave,
    .render = MenuRecipe,
    .closeQuery = AskToLeaveGame,
};

}  // namespace tortivane
