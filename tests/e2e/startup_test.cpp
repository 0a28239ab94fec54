// End to end: the built game folder's program driven headless by a script.
#include <gtest/gtest.h>

#include <cstdlib>

#include "E2eSupport.h"

namespace tortivane::test {
namespace {

// Runs the built game headless on small scripts and judges it from outside, by exit status,
// output, screenshots and state dumps. Each test works on its own copy of the game folder, so it
// can remove an archive without touching the built one, and each run gets a work folder of its own
// for its script or its results. The longer start-up script runs twice to show that a run repeats;
// the short scripts go through ExpectScriptResults, which pairs each with the status and message
// it must give. Status 0 means the script held, 1 that something it waited for or expected did not
// come, 2 that a line could not be carried out as written.
const std::string Script = std::string(TORT_SOURCE_DIR) + "/tests/e2e/startup.script";

// Both runs share one game folder and must both reach ssEnterName with equal dumps, so the first
// run may leave nothing there that changes the second.
TEST(EndToEnd, StartUpRunsFromTheSplashToTheFirstScreenAndRepeats) {
    TTempDir game("e2e-game");
    CopyGameFolder(game.Path());
    std::string dumps[2];
    for (std::string& dump : dumps) {
        // A new work folder for each run: the second run's pictures and dumps cannot be files left
        // by the first.
        TTempDir work("e2e-run");
        const TRun run = RunGame(work, game.Path().string(), Script);
        // Stops the test here on failure, since the pictures and dumps read below count only if
        // the script ran to its end.
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(LitShare(work / "black.png"), 0.0) << "the splash opens on a black window";
        EXPECT_GT(LitShare(work / "splash.png"), 0.5);
        EXPECT_GT(LitShare(work / "loading.png"), 0.5);
        EXPECT_GT(LitShare(work / "first.png"), 0.5);
        const std::string splash = ReadText(work / "splash.json");
        EXPECT_NE(splash.find("\"state\":\"ssSplash\""), std::string::npos);
        EXPECT_NE(splash.find("\"class\":\"TMenuSprite\""), std::string::npos);
        // `dump` refers into `dumps`, so this keeps the text for the comparison after the loop.
        dump = ReadText(work / "first.json");
        EXPECT_NE(dump.find("\"state\":\"ssEnterName\""), std::string::npos);
        EXPECT_NE(dump.find("\"name\":\"cursor\""), std::string::npos);
        EXPECT_NE(dump.find("\"caption\":\"Sucrelia\""), std::string::npos);
    }
    EXPECT_EQ(dumps[0], dumps[1]) << "a seeded run repeats exactly";
}

// The message may be any part of the output: a case can name just the failing line or quote the
// whole sentence.
struct TScriptCase {
    const char* script;
    int status;
    const char* message;  // in the output
};

// Each script run in the game folder: its exit status and what it says.
void ExpectScriptResults(const fs::path& game, std::initializer_list<TScriptCase> cases) {
    for (const TScriptCase& c : cases) {
        SCOPED_TRACE(c.script);
        TTempDir work("e2e-run");
        WriteText(work.Path() / "case.script", c.script);
        const TRun run = RunGame(work, game.string(), "case.script");
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

TEST(EndToEnd, ScriptFailuresAndErrorsHaveTheirExitCodes) {
    TTempDir game("e2e-game");
    CopyGameFolder(game.Path());
    ExpectScriptResults(game.Path(), {
        {"frames 3\nexpect ssMainMenu\n", 1, "script line 2"},
        {"until ssMainMenu 1\n", 1, "script line 1"},
        {"frames 1\njump 3\n", 2, "script line 2"},
        {"key NoSuchKey\n", 2, "script line 1"},
        {"# only a comment\nquit\nexpect ssMainMenu\n", 0, ""},
        // Counts and places beyond any sane run are mistakes, not runs that never end.
        {"frames 99999999999999999999\n", 2, "script line 1"},
        {"frames 10000001\n", 2, "script line 1"},
        {"wait 1e12\n", 2, "script line 1"},
        {"until ssMainMenu 100001\n", 2, "script line 1"},
        {"move 5 99999999999\n", 2, "script line 1"},
        // Fields of the dump, and the test hooks.
        {"until-field state ssEnterName 30\nexpect-field loader.preloading_finished true\n"
         "expect-field settings.control_keys[0] 39\nexpect-field test_hooks []\n"
         "expect-field edition.caption \"Sucrelia\" # a comment\n",
         0, ""},
        {"until-field state ssEnterName 30\nexpect-field players.0.name Nobody\n", 1,
         "script line 2 (expect-field): players.0.name is (no such field), expected Nobody"},
        {"until-field player_count 1 1\n", 1, "script line 1 (until-field): player_count is 0, expected 1 after 1 s"},
        {"expect-field state \"ssSplash\n", 2, "script line 1: a quoted value is not closed"},
        {"expect-field state\n", 2, "script line 1: wrong number of arguments"},
        {"hook no-such-hook\n", 2, "no test hook named no-such-hook"},
        {"hook set-clock 2\n", 2, "usage: hook set-clock MINUTES SECONDS"},
        {"hook set-clock 2 75\n", 2, "set-clock needs minutes"},
        {"hook request-mode town\n", 2, "no mode named town"},
    });
}

// The missing archive closes the window early: the lines after that did not run, so the
// script fails, unless all it had left was to quit or to expect the end.
TEST(EndToEnd, AWindowThatEndsBeforeTheScriptFailsIt) {
    TTempDir game("e2e-game");
    CopyGameFolder(game.Path());
    fs::remove(game.Path() / "data" / "gdata.fgg");
    ExpectScriptResults(game.Path(), {
        {"frames 1000\nexpect ssEnterName\n", 1, "script line 2 (expect): the game ended before this line"},
        {"frames 1000\nscreenshot later.png\n", 1, "script line 2"},
        {"until end 30\n", 0, ""},
        {"frames 1000\nexpect end\nquit\n", 0, ""},
        {"frames 1000\nquit\n", 0, ""},
        {"frames 1\nexpect end\n", 1, "script line 2 (expect): the game is still running"},
    });
}

// The state waited for cannot come without the archive. The game's own end stops the wait, and the
// error text must be found in the program's output.
TEST(EndToEnd, AMissingArchiveEndsWithTheErrorBoxText) {
    TTempDir game("e2e-game");
    CopyGameFolder(game.Path());
    fs::remove(game.Path() / "data" / "gdata.fgg");
    TTempDir work("e2e-run");
    WriteText(work.Path() / "case.script", "until ssEnterName 30\n");
    const TRun run = RunGame(work, game.Path().string(), "case.script");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("Failed to load level!"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("file not exists"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace tortivane::test
