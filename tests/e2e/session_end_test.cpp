// The end of a session from outside: the real game gets SIGTERM (as at logout) and leaves
// within a second with status 0, having saved what the player has.
#include <gtest/gtest.h>

#include <csignal>

#include "ConfigSamples.h"
#include "E2eSupport.h"

namespace tortivane::test {
namespace {

// Sends SIGTERM once `ready` holds and expects a clean end within a second.
void EndSession(TGameProcess& game, const std::function<bool()>& ready) {
    ASSERT_TRUE(WaitFor(ready, 60000)) << game.Output();
    ASSERT_TRUE(game.Signal(SIGTERM));
    EXPECT_EQ(game.WaitExit(1000), 0) << game.Output();
}

// A player created in this run has been saved by no screen yet; the signal saves it.
TEST(SessionEnd, APlayerCreatedAndThenSignalledIsKept) {
    TTempDir game("e2e-game");
    CopyGameFolder(game.Path());
    TTempDir work("e2e-run");
    WriteText(work.Path() / "create.script",
              "until ssEnterName 30\nframes 100\ntype Mia\nkey Enter\nuntil ssMainMenu 5\ndump ready.json\n"
              "wait 100000\n");
    TGameProcess process(game.Path().string(), work,
                         {"--headless", "--dir", game.Path().string(), "--script", "create.script"});
    EndSession(process, [&] { return fs::exists(work.Path() / "ready.json"); });
    EXPECT_EQ(SavedPlayers(game.Path() / "Config.cfg"), std::vector<std::string>{"Mia"});
    EXPECT_NE(process.Output().find("leaving on signal 15 from ssMainMenu"), std::string::npos) << process.Output();
}

// On the real clock, watched from outside: during the splash and during the loading
// screen the kept player is saved again (the file is rewritten with CR LF line ends).
TEST(SessionEnd, TheSplashAndTheLoadingScreenLeaveCleanlyToo) {
    for (const char* state : {"ssSplash", "ssPreloading"}) {
        SCOPED_TRACE(state);
        bool caught = false;
        // The loading screen lasts a fraction of a second: try again when the signal came
        // after it.
        for (int attempt = 0; attempt < 5 && !caught; ++attempt) {
            TTempDir game("e2e-game");
            CopyGameFolder(game.Path());
            std::string unixText = ConfigWithPlayer("Ola");
            std::erase(unixText, '\r');
            WriteText(game.Path() / "Config.cfg", unixText);
            TTempDir work("e2e-run");
            TGameProcess process(game.Path().string(), work,
                                 {"--headless", "--dir", game.Path().string(), "--watch", "watch.json"},
                                 {"SDL_AUDIODRIVER=dummy"});
            const std::string wanted = std::string("\"state\":\"") + state + "\"";
            EndSession(process, [&] { return ReadText(work.Path() / "watch.json").find(wanted) != std::string::npos; });
            caught = process.Output().find(std::string("leaving on signal 15 from ") + state) != std::string::npos;
            if (!caught) continue;
            EXPECT_NE(ReadText(game.Path() / "Config.cfg").find("\r\n"), std::string::npos) << "saved again";
            EXPECT_EQ(SavedPlayers(game.Path() / "Config.cfg"), std::vector<std::string>{"Ola"});
        }
        EXPECT_TRUE(caught) << "the signal never came while " << state << " was on";
    }
}

// Two copies of the game in one folder would each save over the other's players: the
// second says so and leaves at once, touching nothing; the first plays on.
TEST(SessionEnd, ASecondCopyInTheSameFolderLeavesWithoutTouchingTheSaves) {
    TTempDir game("e2e-game");
    CopyGameFolder(game.Path());
    const std::string kept = ConfigWithPlayer("Ola");
    WriteText(game.Path() / "Config.cfg", kept);
    TTempDir work("e2e-run");
    TGameProcess first(game.Path().string(), work,
                       {"--headless", "--dir", game.Path().string(), "--watch", "watch.json"}, {"SDL_AUDIODRIVER=dummy"});
    ASSERT_TRUE(WaitFor([&] { return ReadText(work.Path() / "watch.json").find("ssMainMenu") != std::string::npos; },
                        60000))
        << first.Output();

    TTempDir second("e2e-second");
    WriteText(second.Path() / "s.script", "until ssMainMenu 30\nquit\n");
    const TRun run = RunGame(second, game.Path().string(), "s.script");
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("already running"), std::string::npos) << run.output;
    EXPECT_EQ(ReadText(game.Path() / "Config.cfg"), kept) << "not even rewritten";

    EndSession(first, [] { return true; });
    EXPECT_EQ(SavedPlayers(game.Path() / "Config.cfg"), std::vector<std::string>{"Ola"});
}

}  // namespace
}  // namespace tortivane::test
