// The highscore screen: the table as labels, clearing it, and the world table.
#include <gtest/gtest.h>

#include "gui/GuiLabel.h"
#include "ScreenFixture.h"
#include "weblinks/WebLinks.h"

namespace tortivane::test {
namespace {

using HighscoreScreen = ScreenFixture;

// Plays one visit to the highscore screen, from the main menu and back. Entries are written
// straight into Form().Highscores, and the labels must show them once the screen opens. The world
// table button hands an address to the shell without leaving the screen. Clearing passes through a
// question, where Escape keeps the table and yes refills it and its labels.
TEST_F(HighscoreScreen, ShowsTheTableClearsItAndOpensTheWorldTable) {
    StartGame();
    Type("Ann");
    Key(VK_RETURN);
    Form().Highscores[0] = {"Quick", 0, 5, 9};
    Form().Highscores[1] = {"Marathon", 123, 4, 5};
    // Set off zero so that the 0 expected after the click shows that opening the screen resets it.
    Form().WorldTableType = 2;
    Click("b_mainmenu_highscore");
    ASSERT_EQ(Form().ScreenState, ssHighscores);
    EXPECT_EQ(Form().WorldTableType, 0);
    EXPECT_EQ(As<TGuiLabel>("n10").Text, "10");
    EXPECT_EQ(As<TGuiLabel>("name2").Text, "Marathon");
    EXPECT_EQ(As<TGuiLabel>("score2").Text, "123:04:05");
    EXPECT_EQ(As<TGuiLabel>("score1").Text, "00:05:09");
    EXPECT_EQ(As<TGuiLabel>("name1").Text, "Quick");

    Click("b_highscore_view");
    EXPECT_EQ(Form().ShellOpened, std::vector<std::string>{WorldTableAddress(Form().VersionParams)});
    EXPECT_EQ(Form().ScreenState, ssHighscores);

    Click("b_highscore_clear");
    ASSERT_EQ(Form().ScreenState, ssClearHighscores);
    Key(VK_ESCAPE);
    ASSERT_EQ(Form().ScreenState, ssHighscores) << "Escape is no";
    EXPECT_EQ(Form().Highscores[1].name, "Marathon");
    Click("b_highscore_clear");
    Click("b_clear_yes");
    ASSERT_EQ(Form().ScreenState, ssHighscores);
    for (int place = 1; place <= HighscoreCount; ++place) {
        const TLocalHiscore& e = Form().Highscores[size_t(place - 1)];
        EXPECT_EQ(e.name, "Anonymous");
        EXPECT_EQ(As<TGuiLabel>("name" + std::to_string(place)).Text, "Anonymous");
        // Place 1 has no place above it to compare with, so its own range is checked: 40 to 79
        // minutes.
        if (place == 1) {
            EXPECT_GE(e.hours * 60 + e.minutes, 40);
            EXPECT_LE(e.hours * 60 + e.minutes, 79);
        } else {
            const TLocalHiscore& before = Form().Highscores[size_t(place - 2)];
            // Equal minutes are allowed, since neighbouring places may differ in their seconds
            // alone.
            EXPECT_GE(e.hours * 60 + e.minutes, before.hours * 60 + before.minutes) << "ascending";
        }
    }
    Key(VK_ESCAPE);
    EXPECT_EQ(Form().ScreenState, ssMainMenu);
}

}  // namespace
}  // namespace tortivane::test
