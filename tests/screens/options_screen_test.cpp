// The options screen and the in-game menu's options page: volume buttons and gauges,
// full screen, the shared help pages, and the settings kept when the screen is left.
#include <gtest/gtest.h>

#include "gui/GuiButton.h"
#include "gui/GuiGauge.h"
#include "screens/Options.h"
#include "screens/ScreenBindings.h"
#include "ScreenFixture.h"

namespace tortivane::test {
namespace {

// Checks that the volume buttons, gauges, full screen box and help pages stay in step with the
// settings behind them. The options screen is driven by clicks; the in-game menu's page is set up
// by SetUpOptionsPage and run through its bindings, as that menu is never opened here. Both pages
// work on the same Settings and HelpPage, but their controls have separate names. One test leaves
// the screen and restarts the game to read the written settings back.
class OptionsScreen : public ScreenFixture {
protected:
    void StartInOptions() {
        StartGame();
        Type("Ann");
        Key(VK_RETURN);
        Click("b_mainmenu_options");
        ASSERT_EQ(Form().ScreenState, ssOptions);
        Sounds();
    }
    bool Enabled(const char* name) { return Control(name)->Enabled; }
    // Needs the control and its parents to be visible, unlike the control's own Visible flag,
    // which some checks below read for pages that are not on show.
    bool Shown(const char* name) { return Control(name)->VisibleInTree(); }
    int Gauge(const char* name) { return As<TGuiGauge>(name).Theta; }
    // Returned in the order normal, clicked, disabled.
    std::array<int32_t, 3> Glyphs(const char* name) {
        const TGuiButton& b = As<TGuiButton>(name);
        return {b.NormalGlyph, b.ClickedGlyph, b.DisabledGlyph};
    }
};

TEST_F(OptionsScreen, MusicClicksMoveTheGaugeAndStopAtTheEnds) {
    StartInOptions();
    EXPECT_EQ(Gauge("g_options_options_musicvolume"), 200);
    EXPECT_FALSE(Enabled("b_options_options_musicmax"));
    EXPECT_TRUE(Enabled("b_options_options_musicmin"));
    // Each click takes off 25: 200, 175, 150, 125.
    for (int i = 0; i < 3; ++i) Click("b_options_options_musicmin");
    EXPECT_EQ(Form().Settings.musicVolume, 125);
    EXPECT_EQ(Gauge("g_options_options_musicvolume"), 125);
    EXPECT_TRUE(Enabled("b_options_options_musicmax"));
    EXPECT_TRUE(Enabled("b_options_options_musicmin"));
    EXPECT_EQ(Sounds(), (std::vector<std::string>(3, "cancel")));
    // Exactly five more steps of 25 bring 125 down to 0, where the button goes dead. A sixth click
    // is not made, as it would have no effect to measure.
    for (int i = 0; i < 5; ++i) Click("b_options_options_musicmin");
    EXPECT_EQ(Form().Settings.musicVolume, 0);
    EXPECT_EQ(Gauge("g_options_options_musicvolume"), 0);
    EXPECT_FALSE(Enabled("b_options_options_musicmin"));
    // One step from 200 shows that the sound volume moves apart from the music volume.
    Click("b_options_options_soundsmin");
    EXPECT_EQ(Form().Settings.soundVolume, 175);
    EXPECT_EQ(Gauge("g_options_options_soundsvolume"), 175);

    // Left: the settings are written and a second run has them.
    Click("b_options_resume");
    ASSERT_EQ(Form().ScreenState, ssMainMenu);
    EXPECT_FALSE(Control("scr_options")->Visible);
    // Restart keeps the folder, so the values can only come from what was written on leaving the
    // screen.
    Restart();
    EXPECT_EQ(Form().Settings.musicVolume, 0);
    EXPECT_EQ(Form().Settings.soundVolume, 175);
}

TEST_F(OptionsScreen, TheInGameMenuStepsTheSoundDownByTwenty) {
    StartInOptions();
    SetUpOptionsPage(Form(), TOptionsPlace::GameMenu);
    // Ten steps, 180 down to 0, starting from a volume of 200; the options screen takes 25 for the
    // same button.
    for (int expected = 180; expected >= 0; expected -= 20) {
        // Run by name because Click insists on a control that is on show.
        RunScreenBinding(Form(), "b_gamemenu_options_soundsmin");
        EXPECT_EQ(Form().Settings.soundVolume, expected);
        EXPECT_EQ(Gauge("g_gamemenu_options_soundsvolume"), expected);
    }
    EXPECT_FALSE(Enabled("b_gamemenu_options_soundsmin"));
    Form().Settings.soundVolume = 180;
    // Writing the setting directly leaves the gauge and buttons behind, so the page is set up
    // again before its buttons are used.
    SetUpOptionsPage(Form(), TOptionsPlace::GameMenu);
    RunScreenBinding(Form(), "b_gamemenu_options_soundsmax");
    RunScreenBinding(Form(), "b_gamemenu_options_soundsmax");
    // The way up may end above 200: from 180 the two runs stop at 205, and the button is then off.
    EXPECT_EQ(Form().Settings.soundVolume, 205);
    EXPECT_FALSE(Enabled("b_gamemenu_options_soundsmax"));
}

TEST_F(OptionsScreen, TheFullScreenBoxSwitchesTheWindowWithItsSounds) {
    StartInOptions();
    ASSERT_FALSE(Form().Device.windowed);
    EXPECT_EQ(Glyphs("b_options_options_fullscreen"), (std::array<int32_t, 3>{1, 3, 3}));
    Click("b_options_options_fullscreen");
    EXPECT_TRUE(Form().Device.windowed);
    EXPECT_FALSE(Form().Settings.fullScreen);
    EXPECT_EQ(Glyphs("b_options_options_fullscreen"), (std::array<int32_t, 3>{0, 2, 2}));
    Click("b_options_options_fullscreen");
    EXPECT_FALSE(Form().Device.windowed);
    EXPECT_TRUE(Form().Settings.fullScreen);
    // Clearing the box and setting it have different sounds, in that order.
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"delgalka", "setgalka"}));
}

TEST_F(OptionsScreen, HelpPagesAreSharedAndTheCreditsTurnBackToTheFirst) {
    StartInOptions();
    EXPECT_TRUE(Shown("scr_options_options"));
    EXPECT_FALSE(Shown("scr_options_help"));
    Click("b_options_options_help");
    EXPECT_TRUE(Shown("scr_options_help"));
    EXPECT_FALSE(Shown("scr_options_options"));
    EXPECT_EQ(Glyphs("b_options_help_help"), (std::array<int32_t, 3>{2, 2, 2}));
    EXPECT_EQ(Glyphs("b_options_help_options"), (std::array<int32_t, 3>{0, 0, 1}));
    EXPECT_FALSE(Shown("b_options_help_previous"));
    // Five steps from page 0 reach page 5, the last of six, where the next button disappears.
    for (int page = 1; page <= 5; ++page) {
        Click("b_options_help_next");
        EXPECT_EQ(Form().HelpPage, page);
    }
    EXPECT_FALSE(Shown("b_options_help_next"));
    EXPECT_TRUE(Shown("b_options_help_previous"));
    // Read through Visible because the in-game menu itself is closed, which would make Shown false
    // either way.
    EXPECT_FALSE(Control("b_gamemenu_help_next")->Visible) << "the in-game menu's buttons follow";
    Click("b_options_help_previous");
    EXPECT_EQ(Form().HelpPage, 4);
    // One cancel for opening the help, then six checks: five pages forward and one back.
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"cancel", "check", "check", "check", "check", "check", "check"}));

    Click("b_options_help_options");
    EXPECT_TRUE(Shown("scr_options_options"));
    EXPECT_FALSE(Shown("scr_options_help"));
    Click("b_options_options_help");
    Key(VK_ESCAPE);
    ASSERT_EQ(Form().ScreenState, ssMainMenu);
    EXPECT_FALSE(Control("scr_options_help")->Visible);
    EXPECT_EQ(Form().HelpPage, 4) << "kept until the credits";
    Click("b_mainmenu_credits");
    EXPECT_EQ(Form().HelpPage, 0);
    Click("b_credits_back");
    Click("b_mainmenu_options");
    // Page 0 again, so there is nothing before it. The flags are read directly, which works
    // without turning to the help page.
    EXPECT_FALSE(Control("b_options_help_previous")->Visible);
    EXPECT_TRUE(Control("b_options_help_next")->Visible);
}

}  // namespace
}  // namespace tortivane::test
