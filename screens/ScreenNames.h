// The names the front-end looks up in the screen file, besides the buttons of the binding
// table and the controls of the edition caption table. `LookedUpControls` gathers all of
// them in one list, so a check of the built screen file cannot miss one.
#pragma once

#include <string>
#include <vector>

namespace tortivane {

namespace names {

inline constexpr const char* MainMenuForm = "scr_mainmenu";
inline constexpr const char* ExitGameForm = "scr_exitgame";
inline constexpr const char* EnterNameForm = "scr_entername";
inline constexpr const char* ChangeForm = "scr_change";
inline constexpr const char* CreateForm = "scr_create";
inline constexpr const char* DeleteForm = "scr_delete";
inline constexpr const char* HighscoreForm = "scr_highscore";
inline constexpr const char* ClearForm = "scr_clear";
inline constexpr const char* OptionsForm = "scr_options";
inline constexpr const char* CreditsForm = "scr_credits";
inline constexpr const char* HowToPlayForm = "scr_howtoplay";
inline constexpr const char* SaveErrorForm = "scr_saveerror";

inline constexpr const char* HelloLabel = "hello";
inline constexpr const char* DeleteNameLabel = "delete_name";
inline constexpr const char* FirstNameEdit = "edit_name1";
inline constexpr const char* NewNameEdit = "edit_name";
inline constexpr const char* PlayersList = "players";
inline constexpr const char* SaveErrorText = "l_saveerror_text";

// The labels of highscore place 1..10: its number, name and time.
std::string HighscorePlaceLabel(int place);
std::string HighscoreNameLabel(int place);
std::string HighscoreTimeLabel(int place);

}  // namespace names

enum class TControlKind { Form, Button, Label, Edit, Gauge, ListBox };

struct TLookedUpControl {
    std::string name;
    TControlKind kind;
};

// Every control the front-end code finds by name, with the class it expects.
std::vector<TLookedUpControl> LookedUpControls();

}  // namespace tortivane
