// The main window's close query, focus changes and edition start-up.
#include "FormFixture.h"
#include "shell/save/Config.h"
#include "promo/ShareScreen.h"

namespace tortivane::test {
namespace {

using WindowTest = FormFixture;

// Walks one form through the close query's answers: ignored in the splash, turned into a
// confirmation in the main menu, and granted in the exit promo once its countdown is 0.
TEST_F(WindowTest, CloseQueryClosesOnlyFromTheExitPromo) {
    TTempDir dir("close");
    CopyGameFolder(dir.Path());
    // Written before Start into the private copy of the game folder, so the granted close at the
    // end has a link to open.
    WriteText(dir.Path() / "play.url", "[InternetShortcut]\nURL=https://example.org/play\n");
    Start(dir.Path().string());

    Form().Close();  // during the splash: nothing
    EXPECT_FALSE(Form().Terminated());
    EXPECT_EQ(Form().ScreenState, ssSplash);
    ASSERT_TRUE(RunUntil(ssEnterName)) << "the promo screen is made at the end of preloading";

    // The state is set directly to skip the menus. This works only after preloading, since
    // ShareScreen is dereferenced below.
    Form().ScreenState = ssMainMenu;
    Form().Close();
    EXPECT_FALSE(Form().Terminated());
    EXPECT_EQ(Form().ScreenState, ssExitGameConfirm);

    Form().ScreenState = ssExitPromo;
    Form().ShareScreen->Countdown = 3;
    Form().Close();
    EXPECT_FALSE(Form().Terminated()) << "the countdown must reach 0 first";
    Form().ShareScreen->Countdown = 0;
    Form().Close();
    EXPECT_TRUE(Form().Terminated());
    // Comparing the whole list also proves that none of the refused closes opened the link.
    EXPECT_EQ(Form().ShellOpened, std::vector<std::string>{"play.url"});
}

// Losing the focus stops the timer in the main menu but leaves the screen alone; in the four play
// modes it switches to the pause, which remembers the mode to return to.
TEST_F(WindowTest, FocusLossPausesPlayModesAndOnlyStopsTheMusicElsewhere) {
    Start();
    Form().ScreenState = ssMainMenu;
    Form().OnActivate(false);
    EXPECT_EQ(Form().ScreenState, ssMainMenu);
    EXPECT_FALSE(Form().Timer.enabled);
    Form().OnActivate(true);
    EXPECT_TRUE(Form().Timer.enabled);

    for (const uint8_t mode : {ssLevel, ssMap, ssExtraGame, ssCookSchool}) {
        Form().ScreenState = mode;
        Form().Fade = {};  // a fade holds the pause off (see the scene's tests)
        Form().OnActivate(false);
        EXPECT_EQ(Form().ScreenState, ssPause);
        EXPECT_EQ(Form().PauseReturnState, mode);
        // Gives the focus back, so the next mode again starts from an active window.
        Form().OnActivate(true);
    }
}

// Both files must be in place before Start, which reads them. The console marker is empty because
// its presence alone turns the console on.
TEST_F(WindowTest, RussianEditionAndConsoleMarkerAreReadAtStartUp) {
    TTempDir dir("edition");
    CopyGameFolder(dir.Path());
    WriteText(dir.Path() / "data" / "game_settings.ini", "1\n1\n0\n");
    WriteText(dir.Path() / "console.ini", "");
    Start(dir.Path().string());
    EXPECT_EQ(Form().VersionParams.Language, 1);
    EXPECT_TRUE(Form().VersionParams.LaunchCompanionOnExit);
    // The window receives the caption in its stored single-byte form, not as UTF-8.
    EXPECT_EQ(Form().Device.caption, Form().VersionParams.Caption);
    EXPECT_TRUE(Form().ConsoleEnabled);
    EXPECT_TRUE(Form().NameChars.test(200)) << "the Russian edition accepts letters above 127";
}

// Starting in a window is only where full screen starts: a choice saved in Config.cfg
// wins, and the window the player got is saved as their choice.
TEST_F(WindowTest, StartWindowedGivesWayToASavedChoice) {
    struct TCase {
        const char* what;
        bool startWindowed;
        int savedFullScreen;  // -1: no Config.cfg
        bool windowed;
    };
    // The two middle rows ask for a window at the start and differ only in the saved file: without
    // one the request holds, with full screen saved it loses.
    const TCase cases[] = {
        {"a first start", false, -1, false},
        {"a first start in a window", true, -1, true},
        {"full screen saved", true, 1, false},
        {"a window saved", false, 0, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder made anew for each case keeps the Config.cfg written below from deciding the
        // next one.
        TTempDir dir("windowed");
        CopyGameFolder(dir.Path());
        TGlobalSettings saved;
        saved.fullScreen = c.savedFullScreen == 1;
        if (c.savedFullScreen >= 0) {
            ASSERT_TRUE(WriteConfig(dir / "Config.cfg", saved, THighscoreTable{}, TPlayerRecords{}));
        }
        TStartOptions options;
        options.startWindowed = c.startWindowed;
        Start(dir.Path().string(), options);
        EXPECT_EQ(Form().Device.windowed, c.windowed);
        // Saves the running form's own settings over the file prepared above; reading them back
        // shows that the mode in use became the saved choice.
        ASSERT_TRUE(WriteConfig(Form()));
        TGlobalSettings reread;
        THighscoreTable highscores;
        TPlayerRecords players;
        ReadConfig(dir / "Config.cfg", reread, highscores, players);
        EXPECT_EQ(reread.fullScreen, !c.windowed);
        // Ends the form while its game folder still exists, since dir goes at the end of this
        // pass.
        form_.reset();
    }
}

}  // namespace
}  // namespace tortivane::test
