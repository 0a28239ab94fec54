// The end of a session (SIGTERM, SIGINT, SIGHUP) from any screen: the game saves as leaving
// does and ends, without the exit screen.
#include <csignal>

#include "FormFixture.h"
#include "shell/save/Config.h"

namespace tortivane::test {
namespace {

class EndSignalTest : public FormFixture {
protected:
    static void SetUpTestSuite() {
        FormFixture::SetUpTestSuite();
        InstallEndSignalHandlers();
    }
    static void TearDownTestSuite() {
        for (const int signal : {SIGTERM, SIGINT, SIGHUP}) std::signal(signal, SIG_DFL);
    }
};

TEST_F(EndSignalTest, TheGameSavesAndEndsFromWhateverScreenIsUp) {
    struct TCase {
        uint8_t state;
        int signal;
    };
    const TCase cases[] = {{ssSplash, SIGTERM}, {ssPreloading, SIGHUP}, {ssMainMenu, SIGINT}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(ScreenStateName(c.state));
        TTempDir dir("signal");
        CopyGameFolder(dir.Path());
        TGlobalSettings settings;
        THighscoreTable highscores{};
        TPlayerRecords players{};
        settings.playerCount = 1;
        players[0].name = "Ola";
        ASSERT_TRUE(WriteConfig(dir / "Config.cfg", settings, highscores, players));
        Start(dir.Path().string());
        ASSERT_TRUE(RunUntil(c.state));
        // A player made in this session, not yet saved by any screen.
        Form().Settings.playerCount = 2;
        Form().Players[1].name = "Mia";

        std::raise(c.signal);
        EXPECT_FALSE(Form().Terminated()) << "the handler only takes note";
        Frames(1);
        EXPECT_TRUE(Form().Terminated());
        EXPECT_EQ(Form().EndSignal, c.signal);
        EXPECT_NE(Form().ScreenState, ssExitPromo) << "no exit screen";
        EXPECT_TRUE(Form().ShellOpened.empty()) << "nothing opened on the way out";
        ASSERT_EQ(ReadConfig(dir / "Config.cfg", settings, highscores, players), TConfigRead::Complete);
        EXPECT_EQ(settings.playerCount, 2);
        EXPECT_EQ(players[1].name, "Mia");
        form_.reset();
        clock_ = TVirtualClock{};
    }
}

}  // namespace
}  // namespace tortivane::test
