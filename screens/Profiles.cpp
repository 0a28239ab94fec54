/*
 * Runs the profile screens: the first name, and changing, creating and deleting players. The table
 * itself is edited by the functions of PlayerProfiles; afterwards MakePlayerCurrent copies the
 * chosen record into the settings and the running counters. The selection in the player list takes
 * effect when the change screen is left, so that leave must run before the next screen is entered,
 * which is the order ChangeState keeps.
 */
#include "screens/Profiles.h"

#include <algorithm>
#include <string>

#include "gui/GuiEdit.h"
#include "gui/GuiListBox.h"
#include "screens/MainMenu.h"
#include "screens/PlayerProfiles.h"
#include "screens/ScreenBindings.h"
#include "screens/ScreenCommon.h"
#include "screens/ScreenNames.h"
#include "shell/Form1.h"
#include "shell/formats/TextEncoding.h"
#include "shell/input/VirtualKeys.h"

namespace tortivane {

namespace {

// Binds the table to the live records and settings, so adding or deleting through it changes them
// directly.
TPlayerTable PlayerTable(TForm1& form) {
    return TPlayerTable{form.Players, form.Settings.playerCount, form.Settings.currentPlayer};
}

// A missing edit box reads as an empty name, which the callers treat as nothing typed.
std::string TypedName(TForm1& form, const char* editName) {
    const TGuiEdit* edit = FindEdit(form, editName);
    return edit != nullptr ? TrimName(edit->Text) : std::string();
}

// The name box starts empty, so its create button starts disabled (the fade-in of the
// first screen would otherwise leave it clickable with the screen file's state).
void ClearAndFocus(TForm1& form, const char* editName, const char* createButton) {
    if (TGuiEdit* edit = FindEdit(form, editName)) {
        edit->SetText("");
        edit->SetFocus();
    }
    SetControlEnabled(form, createButton, false);
}

// The name screens' step: the create button follows the typed name, and Enter acts as it.
void FollowTypedName(TForm1& form, const char* editName, const char* createButton) {
    // The name is trimmed first, so blanks alone keep the button disabled and Enter without
    // effect.
    const bool named = !TypedName(form, editName).empty();
    SetControlEnabled(form, createButton, named);
    if (named && KeyWasReleased(form, VK_RETURN)) RunScreenBinding(form, createButton);
}

// A player from a name screen; false when the name is blank or the table is full, which
// the screens' disabled button already keeps from happening.
bool CreatePlayerFrom(TForm1& form, const char* editName) {
    // On success the new player is current at once; on -1 neither the table nor the current player
    // has changed.
    const int index = AddPlayer(PlayerTable(form), TypedName(form, editName));
    if (index < 0) return false;
    MakePlayerCurrent(form, index);
    return true;
}

void ChangeState(TForm1& form, uint8_t from, uint8_t to) {
    form.LeaveState(from);
    form.EnterState(to);
}

}  // namespace

// The name, score and level index are copies of the record, so this must be called again whenever
// the current index or the record behind it changes. The index is clamped, so an empty table still
// loads record 0.
void MakePlayerCurrent(TForm1& form, int index) {
    const int i = std::clamp(index, 0, MaxPlayers - 1);
    const TPlayerRecord& record = form.Players[size_t(i)];
    form.Settings.currentPlayer = i;
    form.Settings.currentPlayerName = record.name;
    // The record keeps the plain score, while the running counter holds it encoded.
    form.ScoreCounter = EncodeCounter(record.score);
    form.CurrentLevelIndex = record.levelIndex;
}

// --- the first name -------------------------------------------------------------------------

void EnterNameEnter(TForm1& form) {
    form.ScreenState = ssEnterName;
    ShowScreenForm(form, names::EnterNameForm);
    ClearAndFocus(form, names::FirstNameEdit, "b_entername_create");
}

void EnterNameUpdate(TForm1& form) {
    // Typing is not followed until the fade-in is over, so the create button stays disabled until
    // then.
    if (form.Fade.fadeIn) {
        if (FadeEnded(form)) form.Fade.fadeIn = false;
    } else {
        FollowTypedName(form, names::FirstNameEdit, "b_entername_create");
    }
    MenuFrame(form, TPoll::No);
}

void EnterNameLeave(TForm1& form) { HideScreenForm(form, names::EnterNameForm); }

void EnterNameCreate(TForm1& form) {
    // A refused name leaves the player on this screen.
    if (!CreatePlayerFrom(form, names::FirstNameEdit)) return;
    ChangeState(form, ssEnterName, ssMainMenu);
}

// --- change player --------------------------------------------------------------------------

void ChangePlayerEnter(TForm1& form) {
    form.ScreenState = ssChangePlayer;
    ShowScreenForm(form, names::ChangeForm);
    // The stored count is clamped, so a value beyond the table cannot make the loop read past the
    // records.
    const int count = std::clamp(form.Settings.playerCount, 0, MaxPlayers);
    if (TGuiListBox* list = FindListBox(form, names::PlayersList)) {
        // The list is rebuilt on each entry, since players may have been added or deleted since
        // the last one.
        list->Items.clear();
        for (int i = 0; i < count; ++i) list->Items.push_back(form.Players[size_t(i)].name);
        // With no players, index 0 is not below 0, so nothing is selected.
        list->ItemIndex = form.Settings.currentPlayer < count ? form.Settings.currentPlayer : -1;
    }
    // An empty table leaves only the create button usable, and a full one disables just that
    // button.
    SetControlEnabled(form, "b_change_back", count >= 1);
    SetControlEnabled(form, "b_change_delete", count >= 1);
    SetControlEnabled(form, "b_change_create", count < MaxPlayers);
}

void ChangePlayerUpdate(TForm1& form) {
    // Escape needs a player, like the back button, because the main menu has to have someone to
    // greet.
    if (KeyWasReleased(form, VK_ESCAPE) && form.Settings.playerCount >= 1) RunScreenBinding(form, "b_change_back");
    MenuFrame(form, TPoll::No);
}

// Every way out passes here, so the player selected in the list is the one the delete
// screen deletes. Without a selection the current player stays.
void ChangePlayerLeave(TForm1& form) {
    HideScreenForm(form, names::ChangeForm);
    const int count = std::clamp(form.Settings.playerCount, 0, MaxPlayers);
    if (count < 1) return;
    const TGuiListBox* list = FindListBox(form, names::PlayersList);
    // The list's index is checked against the count, because MakePlayerCurrent would clamp only to
    // the table's size and could pick an unused record.
    if (list != nullptr && list->ItemIndex >= 0 && list->ItemIndex < count) MakePlayerCurrent(form, list->ItemIndex);
}

void ChangeBack(TForm1& form) { ChangeState(form, ssChangePlayer, ssMainMenu); }
void ChangeDelete(TForm1& form) { ChangeState(form, ssChangePlayer, ssDeletePlayer); }
void ChangeCreate(TForm1& form) { ChangeState(form, ssChangePlayer, ssCreatePlayer); }

// --- create player --------------------------------------------------------------------------

void CreatePlayerEnter(TForm1& form) {
    form.ScreenState = ssCreatePlayer;
    ShowScreenForm(form, names::CreateForm);
    ClearAndFocus(form, names::NewNameEdit, "b_create_create");
}

// The logic runs before the frame is drawn.
void CreatePlayerUpdate(TForm1& form) {
    if (KeyWasReleased(form, VK_ESCAPE)) {
        form.Sound.PlaySound("cancel");
        ChangeState(form, ssCreatePlayer, ssChangePlayer);
    } else {
        // Skipped after Escape, since the screen has been left by then and Enter must not create a
        // player from it.
        FollowTypedName(form, names::NewNameEdit, "b_create_create");
    }
    MenuFrame(form, TPoll::No);
}

void CreatePlayerLeave(TForm1& form) { HideScreenForm(form, names::CreateForm); }

void CreateCreate(TForm1& form) {
    if (!CreatePlayerFrom(form, names::NewNameEdit)) return;
    ChangeState(form, ssCreatePlayer, ssMainMenu);
}

// --- delete player --------------------------------------------------------------------------

void DeletePlayerEnter(TForm1& form) {
    form.ScreenState = ssDeletePlayer;
    // The current player is the one to be deleted; ChangePlayerLeave has already made the list's
    // selection current.
    SetLabelText(form, names::DeleteNameLabel,
                 form.Players[size_t(std::clamp(form.Settings.currentPlayer, 0, MaxPlayers - 1))].name);
    ShowScreenForm(form, names::DeleteForm);
}

void DeletePlayerUpdate(TForm1& form) {
    // Escape counts as no, so leaving by the key deletes nobody.
    if (KeyWasReleased(form, VK_ESCAPE)) RunScreenBinding(form, "b_delete_no");
    MenuFrame(form, TPoll::No);
}

void DeletePlayerLeave(TForm1& form) { HideScreenForm(form, names::DeleteForm); }

void DeleteYes(TForm1& form) {
    DeleteCurrentPlayer(PlayerTable(form));
    // The deletion moves the current index but not the copies made from the record, so they are
    // loaded again. After the only player is deleted this loads the cleared record 0: an empty
    // name, score 0 and level index -1.
    MakePlayerCurrent(form, form.Settings.currentPlayer);
    ChangeState(form, ssDeletePlayer, ssChangePlayer);
}

void DeleteNo(TForm1& form) { ChangeState(form, ssDeletePlayer, ssChangePlayer); }

constexpr TStateDescriptor EnterNameState{
    .state = ssEnterName,
    .enter = EnterNameEnter,
    .update = EnterNameUpdate,
    .leave = EnterNameLeave,
    .render = MenuRecipe,
};

constexpr TStateDescriptor ChangePlayerState{
    .state = ssChangePlayer,
    .enter = ChangePlayerEnter,
    .update = ChangePlayerUpdate,
    .leave = ChangePlayerLeave,
    .render = MenuRecipe,
    .closeQuery = AskToLeaveGame,
};

// Sets no close query, unlike the change and delete screens around it.
constexpr TStateDescriptor CreatePlayerState{
    .state = ssCreatePlayer,
    .enter = CreatePlayerEnter,
    .update = CreatePlayerUpdate,
    .leave = CreatePlayerLeave,
    .render = MenuRecipe,
};

constexpr TStateDescriptor DeletePlayerState{
    .state = ssDeletePlayer,
    .enter = DeletePlayerEnter,
    .update = DeletePlayerUpdate,
    .leave = DeletePlayerLeave,
    .render = MenuRecipe,
    .closeQuery = AskToLeaveGame,
};

}  // namespace tortivane
