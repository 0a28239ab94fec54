// The player screens driven as a player does: the first name, creating, changing and
// deleting players, and a second run reading them back.
#include <gtest/gtest.h>

#include "gui/GuiButton.h"
#include "gui/GuiEdit.h"
#include "gui/GuiLabel.h"
#include "gui/GuiListBox.h"
#include "ScreenFixture.h"

namespace tortivane::test {
namespace {

using ProfileScreens = ScreenFixture;

// Walks through the player screens by clicks, keys and typing, comparing the stored players with
// what the controls show. Players occupy the first playerCount slots of Form().Players, and the
// current one is tracked by index and by name in Settings. Creating a player leads to the main
// menu, while deleting returns to the list. With no players left, creating one is the way on. The
// last test restarts the game in the same folder to read the players back from Config.cfg.
std::vector<std::string> PlayerNames(const TForm1& form) {
    std::vector<std::string> names;
    for (int i = 0; i < form.Settings.playerCount; ++i) names.push_back(form.Players[size_t(i)].name);
    return names;
}

TEST_F(ProfileScreens, AFirstPlayerCreatesChangesAndDeletesPlayers) {
    StartGame();
    ASSERT_EQ(Form().ScreenState, ssEnterName);
    // The focus is already in the edit, so typing needs no click first.
    EXPECT_EQ(Form().GuiBase.FocusName(), "edit_name1");
    EXPECT_FALSE(Control("b_entername_create")->Enabled);
    Key(VK_RETURN);
    EXPECT_EQ(Form().ScreenState, ssEnterName) << "Enter with no name does nothing";
    Key(VK_ESCAPE);
    EXPECT_EQ(Form().ScreenState, ssEnterName) << "Escape does nothing here";

    // The outer blanks are typed on purpose: the stored name must lose them and keep the one
    // inside.
    Type("  Ann Lee  ");
    EXPECT_TRUE(Control("b_entername_create")->Enabled);
    Key(VK_RETURN);
    ASSERT_EQ(Form().ScreenState, ssMainMenu);
    // StartGame emptied the list, so a single check also proves that the refused Enter and Escape
    // made no sound.
    EXPECT_EQ(Sounds(), std::vector<std::string>{"check"});
    EXPECT_EQ(PlayerNames(Form()), std::vector<std::string>{"Ann Lee"});
    EXPECT_EQ(Form().Settings.currentPlayerName, "Ann Lee");
    // -1 marks a campaign not yet started.
    EXPECT_EQ(Form().CurrentLevelIndex, -1);
    EXPECT_EQ(As<TGuiLabel>("hello").Text, "Hello, Ann Lee!");
    EXPECT_TRUE(Control("scr_mainmenu")->Visible);
    EXPECT_FALSE(Control("scr_entername")->Visible);

    // A second player, made current.
    Click("b_mainmenu_presshere");
    ASSERT_EQ(Form().ScreenState, ssChangePlayer);
    Click("b_change_create");
    ASSERT_EQ(Form().ScreenState, ssCreatePlayer);
    Type("   ");
    EXPECT_FALSE(Control("b_create_create")->Enabled) << "a blank name is refused";
    // Typed after the three blanks still in the edit; the name is stored as Bob because it is
    // trimmed.
    Type("Bob");
    Click("b_create_create");
    ASSERT_EQ(Form().ScreenState, ssMainMenu);
    EXPECT_EQ(PlayerNames(Form()), (std::vector<std::string>{"Ann Lee", "Bob"}));
    EXPECT_EQ(Form().Settings.currentPlayer, 1);
    EXPECT_EQ(As<TGuiLabel>("hello").Text, "Hello, Bob!");

    // The list shows both, the current one selected; a new selection and Escape change.
    Click("b_mainmenu_presshere");
    TGuiListBox& list = As<TGuiListBox>("players");
    EXPECT_EQ(list.Items, (std::vector<std::string>{"Ann Lee", "Bob"}));
    EXPECT_EQ(list.ItemIndex, 1);
    // Moving the selection alone does not change the player; leaving the screen applies it.
    list.ItemIndex = 0;
    Key(VK_ESCAPE);
    ASSERT_EQ(Form().ScreenState, ssMainMenu);
    EXPECT_EQ(Form().Settings.currentPlayerName, "Ann Lee");

    // Deleting the first player makes the next one current.
    Click("b_mainmenu_presshere");
    Click("b_change_delete");
    ASSERT_EQ(Form().ScreenState, ssDeletePlayer);
    EXPECT_EQ(As<TGuiLabel>("delete_name").Text, "Ann Lee");
    Key(VK_ESCAPE);
    ASSERT_EQ(Form().ScreenState, ssChangePlayer) << "Escape is no";
    // Both players are still there, so going back from the question has deleted nothing.
    EXPECT_EQ(PlayerNames(Form()).size(), 2u);
    Click("b_change_delete");
    Click("b_delete_yes");
    ASSERT_EQ(Form().ScreenState, ssChangePlayer);
    EXPECT_EQ(PlayerNames(Form()), std::vector<std::string>{"Bob"});
    // Bob has moved from index 1 to 0, so the name has to be refreshed along with the index.
    EXPECT_EQ(Form().Settings.currentPlayerName, "Bob");
    EXPECT_EQ(As<TGuiListBox>("players").Items, std::vector<std::string>{"Bob"});
}

TEST_F(ProfileScreens, WithoutPlayersOnlyCreatingLeadsOnAndAFullTableCreatesNoMore) {
    StartGame();
    Type("Solo");
    Key(VK_RETURN);
    Click("b_mainmenu_presshere");
    Click("b_change_delete");
    Click("b_delete_yes");
    ASSERT_EQ(Form().ScreenState, ssChangePlayer);
    EXPECT_EQ(Form().Settings.playerCount, 0);
    EXPECT_EQ(Form().Settings.currentPlayerName, "");
    // Back and delete both need a player, so both are off while the table is empty.
    EXPECT_FALSE(Control("b_change_back")->Enabled);
    EXPECT_FALSE(Control("b_change_delete")->Enabled);
    Key(VK_ESCAPE);
    EXPECT_EQ(Form().ScreenState, ssChangePlayer) << "Escape is ignored without a player";
    Form().Close();  // the window's close button: the exit question, and "no" comes back here
    ASSERT_EQ(Form().ScreenState, ssExitGameConfirm);
    // The exit question remembers the screen it was asked from; going to the main menu here would
    // leave the game there without a player.
    Click("b_exit_no");
    ASSERT_EQ(Form().ScreenState, ssChangePlayer);

    // Each round starts and ends on the change screen, and creating a player passes through the
    // main menu in between. The first round starts from the empty table.
    for (int i = 0; i < MaxPlayers; ++i) {
        Click("b_change_create");
        Type("P" + std::to_string(i));
        Key(VK_RETURN);
        ASSERT_EQ(Form().ScreenState, ssMainMenu);
        Click("b_mainmenu_presshere");
    }
    EXPECT_EQ(Form().Settings.playerCount, MaxPlayers);
    // The full table blocks creation at the button, before any name can be typed.
    EXPECT_FALSE(Control("b_change_create")->Enabled);
    EXPECT_TRUE(Control("b_change_back")->Enabled);
}

TEST_F(ProfileScreens, LeavingTheGameSavesThePlayersForTheNextRun) {
    StartGame();
    Type("Ann");
    Key(VK_RETURN);
    Click("b_mainmenu_presshere");
    Click("b_change_create");
    Type("Bob");
    Key(VK_RETURN);
    // Drops the sounds of creating the players, so the check below covers just the exit question.
    Sounds();
    Click("b_mainmenu_exit");
    ASSERT_EQ(Form().ScreenState, ssExitGameConfirm);
    Key(VK_ESCAPE);
    ASSERT_EQ(Form().ScreenState, ssMainMenu) << "Escape is no";
    // One for opening the question and one for answering no.
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"check", "check"}));
    // Creating players and cancelling the exit write nothing. The check also needs the built game
    // folder to come without a Config.cfg, as it would be copied along.
    EXPECT_FALSE(fs::exists(Folder("Config.cfg")));
    Click("b_mainmenu_exit");
    Click("b_exit_yes");
    EXPECT_EQ(Form().ScreenState, ssExitPromo);
    ASSERT_TRUE(fs::exists(Folder("Config.cfg"))) << "saved before the promo screen";

    Restart();
    // With saved players the start goes straight to the menu and skips the name entry.
    ASSERT_EQ(Form().ScreenState, ssMainMenu);
    EXPECT_EQ(PlayerNames(Form()), (std::vector<std::string>{"Ann", "Bob"}));
    // Bob was created last and so was current on leaving; the choice is saved along with the
    // names.
    EXPECT_EQ(As<TGuiLabel>("hello").Text, "Hello, Bob!");
}

}  // namespace
}  // namespace tortivane::test
