/*
 * Gathers the screen controls that are found by name into one flat list, each with the kind it is
 * expected to be. The rows of the binding, caption and label move tables come first, then the
 * fixed names, the two places of the options and the labels built for each highscore place.
 * Nothing removes duplicates, so a control named by two tables is listed twice.
 */
#include "screens/ScreenNames.h"

#include "screens/EditionCaptions.h"
#include "screens/Options.h"
#include "screens/ScreenBindings.h"
#include "shell/save/PlayerRecords.h"

namespace tortivane {

namespace names {

std::string HighscorePlaceLabel(int place) { return "n" + std::to_string(place); }
std::string HighscoreNameLabel(int place) { return "name" + std::to_string(place); }
// The prefix is "score" although the label shows a time: place 3 gives "score3".
std::string HighscoreTimeLabel(int place) { return "score" + std::to_string(place); }

}  // namespace names

namespace {

// The caption table holds buttons and labels; the name's prefix tells which.
TControlKind CaptionKind(const std::string& name) {
    // Searching backwards from position 0 can match only at the very start, so "b_story_next" is a
    // button, while a name with "b_" further in is a label.
    return name.rfind("b_", 0) == 0 ? TControlKind::Button : TControlKind::Label;
}

void AddOptionsPlace(std::vector<TLookedUpControl>& list, const TOptionsControls& c) {
    list.push_back({c.optionsPage, TControlKind::Form});
    list.push_back({c.helpPage, TControlKind::Form});
    list.push_back({c.musicGauge, TControlKind::Gauge});
    list.push_back({c.soundGauge, TControlKind::Gauge});
}

}  // namespace

std::vector<TLookedUpControl> LookedUpControls() {
    using K = TControlKind;
    std::vector<TLookedUpControl> list;
    for (const TScreenBinding& row : ScreenBindings()) list.push_back({row.control, K::Button});
    for (const TEditionCaption& row : EditionCaptions()) list.push_back({row.control, CaptionKind(row.control)});
    for (const TEditionLabelMove& move : EditionLabelMoves()) list.push_back({move.control, K::Label});
    for (const char* form : {names::MainMenuForm, names::ExitGameForm, names::EnterNameForm, names::ChangeForm,
                             names::CreateForm, names::DeleteForm, names::HighscoreForm, names::ClearForm,
                             names::OptionsForm, names::CreditsForm, names::HowToPlayForm, names::SaveErrorForm})
        list.push_back({form, K::Form});
    AddOptionsPlace(list, OptionsControls(TOptionsPlace::MainMenu));
    AddOptionsPlace(list, OptionsControls(TOptionsPlace::GameMenu));
    list.push_back({names::HelloLabel, K::Label});
    list.push_back({names::DeleteNameLabel, K::Label});
    list.push_back({names::FirstNameEdit, K::Edit});
    list.push_back({names::NewNameEdit, K::Edit});
    list.push_back({names::PlayersList, K::ListBox});
    list.push_back({names::SaveErrorText, K::Label});
    // Places count from 1, as the label names do, so the last one is HighscoreCount itself.
    for (int place = 1; place <= HighscoreCount; ++place) {
        list.push_back({names::HighscorePlaceLabel(place), K::Label});
        list.push_back({names::HighscoreNameLabel(place), K::Label});
        list.push_back({names::HighscoreTimeLabel(place), K::Label});
    }
    return list;
}

}  // namespace tortivane
