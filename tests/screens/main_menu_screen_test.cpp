// The main menu: a new game's fade-out and where it leads, the guard that drops clicks
// during a fade, and the buttons that leave the menu.
#include <gtest/gtest.h>

#include "gui/GuiButton.h"
#include "gui/GuiLabel.h"
#include "screens/ScreenBindings.h"
#include "shell/formats/TextEncoding.h"
#include "ScreenFixture.h"

namespace tortivane::test {
namespace {

// Drives the main menu through real clicks and keys, and through RunScreenBinding where a button
// is not on show or its return value matters. Tests begin with a player named and the sound list
// emptied, then compare screen state, fade, sounds and control visibility after each action. A new
// game changes the screen only when its fade-out ends, so those tests run frames until the state
// moves on. Sounds() empties the list it returns, so each check covers just what was played since
// the one before.
class MainMenuScreen : public ScreenFixture {
protected:
    void StartWithPlayer() {
        StartGame();
        // Relies on a game folder with no saved players: the first screen is then the name entry,
        // and the typed name goes there.
        Type("Ann");
        Key(VK_RETURN);
        ASSERT_EQ(Form().ScreenState, ssMainMenu);
        // Drops the sound of confirming the name, so that a test sees its own sounds alone.
        Sounds();
    }
};

TEST_F(MainMenuScreen, ANewGameWaitsForItsFadeOutThenGoesToTheStory) {
    StartWithPlayer();
    Click("b_mainmenu_startgame");
    Click("b_mainmenu_startgame");
    Key(VK_ESCAPE);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"check"}) << "the second click and Escape are dropped";
    EXPECT_TRUE(Form().Fade.fadeOut);
    // Level and lives are already set while the menu is still on screen; the state itself waits
    // for the fade.
    EXPECT_EQ(Form().LevelNumber, 1);
    // The lives are held in an encoded form, so they are compared through DecodeCounter.
    EXPECT_EQ(DecodeCounter(Form().LivesCounter), 3);
    EXPECT_EQ(Form().ScreenState, ssMainMenu);

    // The frame limit turns a fade that never ends into a failed check below instead of a hung
    // test.
    for (int i = 0; i < 100 && Form().ScreenState == ssMainMenu; ++i) Frames(1);
    EXPECT_EQ(Form().ScreenState, ssStory);
    EXPECT_FALSE(Form().Fade.fadeOut);
    EXPECT_FALSE(Control("scr_mainmenu")->Visible);
    EXPECT_EQ(Form().Sound.CurrentTrack(), 2);
    EXPECT_EQ(Form().CurrentPlayer().oneTimeFlags[StorySeenFlag], 1) << "seen once it begins";
    // The earlier Sounds() call took the first check, so this one was played after it.
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"check", "cookerup"})) << "the narrator rises";
}

// Seen the story but left it before the map: the campaign never started, so continuing
// starts the first level rather than a level that is not there.
TEST_F(MainMenuScreen, APlayerWhoHasSeenTheStoryGoesStraightToTheMap) {
    StartWithPlayer();
    // Written after the player exists, because creating a player resets the one-time flags.
    Form().Players[0].oneTimeFlags[StorySeenFlag] = 1;
    Click("b_mainmenu_startgame");
    for (int i = 0; i < 100 && Form().ScreenState == ssMainMenu; ++i) Frames(1);
    EXPECT_EQ(Form().ScreenState, ssLoading);
    EXPECT_EQ(Form().LoaderStage, "map");
    // Loading is spread over frames, so the map is awaited with a limit of its own.
    for (int i = 0; i < 300 && Form().ScreenState != ssMap; ++i) Frames(1);
    EXPECT_EQ(Form().ScreenState, ssMap);
    EXPECT_EQ(Form().CurrentLevelIndex, 0);
    EXPECT_EQ(Form().Players[0].campaignStarted, 1);
    EXPECT_EQ(Form().SceneStates[0].elementCount, 10);
}

TEST_F(MainMenuScreen, GuardedButtonsDoNothingWhileAFadeRuns) {
    StartWithPlayer();
    for (const TScreenBinding& row : ScreenBindings()) {
        if (!row.guarded) continue;
        SCOPED_TRACE(row.control);
        // Started again for each row, so that a fade-in is running whatever the row before did.
        Form().StartFade(false, true, 100, 180, 0);
        // Everything a binding could alter is noted before the call: screen, volumes and window
        // mode. The sound, seam and shell lists are expected to be empty instead.
        const uint8_t state = Form().ScreenState;
        const int music = Form().Settings.musicVolume, sound = Form().Settings.soundVolume;
        const bool windowed = Form().Device.windowed;
        // True is returned although the click is dropped: the result tells that the control has a
        // binding, not that its action ran.
        EXPECT_TRUE(RunScreenBinding(Form(), row.control));
        EXPECT_EQ(Form().ScreenState, state);
        EXPECT_TRUE(Sounds().empty());
        EXPECT_TRUE(Form().SeamCalls.empty());
        EXPECT_TRUE(Form().ShellOpened.empty());
        EXPECT_EQ(Form().Settings.musicVolume, music);
        EXPECT_EQ(Form().Settings.soundVolume, sound);
        EXPECT_EQ(Form().Device.windowed, windowed);
        // A button that got through and began leaving the menu would have set fadeOut.
        EXPECT_TRUE(Form().Fade.fadeIn && !Form().Fade.fadeOut) << "no new fade started";
    }
}

TEST_F(MainMenuScreen, ThePlayModesButtonsDarkenWithTheGameAndHandTheirClicksOn) {
    StartWithPlayer();
    for (const char* name : {"b_game_pause", "b_game_menu", "b_map_pause", "b_map_menu", "b_extragame_pause",
                             "b_extragame_menu"}) {
        const TGuiButton& button = As<TGuiButton>(name);
        EXPECT_TRUE(button.DimSwitch) << name;
        EXPECT_EQ(button.DimAmount, 0) << name;
    }
    EXPECT_FALSE(As<TGuiButton>("b_cookschool_pause").DimSwitch);
    // Over the main menu they open nothing: each acts only in its own play mode.
    Form().Fade = {};
    // With Fade cleared just above, the fade guard cannot be what holds these buttons back.
    for (const char* name : {"b_game_pause", "b_game_menu", "b_cookschool_menu"}) RunScreenBinding(Form(), name);
    EXPECT_EQ(Form().ScreenState, ssMainMenu);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"check", "check"})) << "the cook school's menu button is silent";
}

TEST_F(MainMenuScreen, TheLogoOpensTheWebsiteLinkOnlyWhenItExists) {
    StartWithPlayer();
    Click("b_mainmenu_logo");
    EXPECT_EQ(Form().ScreenState, ssMainMenu);
    EXPECT_TRUE(Sounds().empty());
    // The link is optional in a built game, so the expected result is worked out from the folder
    // the game runs in.
    const bool linked = fs::exists(Folder("website.url"));
    EXPECT_EQ(Form().ShellOpened, linked ? std::vector<std::string>{"website.url"} : std::vector<std::string>{});
    // Removes it from the private copy, so the built game folder keeps its link.
    fs::remove(Folder("website.url"));
    // Without this the entry from the first click would still be in the list and fail the last
    // check.
    Form().ShellOpened.clear();
    Click("b_mainmenu_logo");
    EXPECT_TRUE(Form().ShellOpened.empty());
}

TEST_F(MainMenuScreen, TheMenuButtonsLeadToTheirScreensAndEscapeAsksToLeave) {
    StartWithPlayer();
    struct TCase {
        const char* button;
        uint8_t screen;
        const char* sound;
        const char* form;
    };
    const TCase cases[] = {
        {"b_mainmenu_highscore", ssHighscores, "cancel", "scr_highscore"},
        {"b_mainmenu_options", ssOptions, "check", "scr_options"},
        {"b_mainmenu_credits", ssCredits, "cancel", "scr_credits"},
        {"b_mainmenu_exit", ssExitGameConfirm, "check", "scr_exitgame"},
        {"b_mainmenu_presshere", ssChangePlayer, "cancel", "scr_change"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.button);
        Click(c.button);
        EXPECT_EQ(Form().ScreenState, c.screen);
        EXPECT_EQ(Sounds(), std::vector<std::string>{c.sound});
        EXPECT_FALSE(Control("scr_mainmenu")->Visible);
        EXPECT_TRUE(Control(c.form)->Visible);
        // Escape leads back from all five screens; on the exit question it counts as no.
        Key(VK_ESCAPE);
        Frames(1);
        ASSERT_EQ(Form().ScreenState, ssMainMenu);
        EXPECT_FALSE(Control(c.form)->Visible);
        // Drops whatever Escape played, so the next button is checked for its own sound.
        Sounds();
    }
    Key(VK_ESCAPE);
    EXPECT_EQ(Form().ScreenState, ssExitGameConfirm);
}

TEST_F(MainMenuScreen, TheRussianEditionGreetsAndLabelsInRussian) {
    StartGame(TORT_GAMEDIR_RU);
    Type("Аня");
    Key(VK_RETURN);
    ASSERT_EQ(Form().ScreenState, ssMainMenu);
    // Control texts are held in Windows-1251 while this source is UTF-8, so the expected text is
    // converted first.
    EXPECT_EQ(As<TGuiLabel>("hello").Text, Utf8ToCp1251("Привет, Аня!"));
    const std::pair<const char*, const char*> captions[] = {
        {"b_mainmenu_startgame", "Старт"}, {"b_mainmenu_highscore", "Рекорды"}, {"b_mainmenu_options", "Настройки"},
        {"b_mainmenu_credits", "Об Игре"}, {"b_mainmenu_exit", "Выход"},      {"b_mainmenu_presshere", "Сменить Игрока"},
    };
    for (const auto& [button, text] : captions) EXPECT_EQ(As<TGuiButton>(button).Caption, Utf8ToCp1251(text));
    // The caption pass reaches screens that are not on show, here the name entry already left
    // behind.
    EXPECT_EQ(Control("l_entername_label2")->BoundsRect.Top, 72);
}

}  // namespace
}  // namespace tortivane::test
