// End to end: the built game folder's program driven headless by a script.
#include <gtest/gtest.h>

#include <cstdlib>

#include "TestSupport.h"
#include "shell/platform/PngFile.h"

namespace tortivane::test {
namespace {

struct TRun {
    int status = -1;
    std::string output;
};

TRun RunGame(const TTempDir& work, const std::string& gameDir, const std::string& script, const std::string& extra = {}) {
    const std::string log = work / "game.log";
    const std::string command = "cd '" + work.Path().string() + "' && '" + gameDir + "/game' --headless --dir '" +
                                gameDir + "' --seed 5 --script '" + script + "' " + extra + " >'" + log + "' 2>&1";
    TRun run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.output = ReadText(log);
    return run;
}

// Share of pixels that are not (nearly) black.
double LitShare(const std::string& png) {
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    if (!LoadPngPixels(png, pixels, w, h) || pixels.empty()) return -1;
    size_t lit = 0;
    for (const uint32_t p : pixels) lit += ((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) > 24;
    return double(lit) / double(pixels.size());
}

const std::string Script = std::string(TORT_SOURCE_DIR) + "/tests/e2e/startup.script";

TEST(EndToEnd, StartUpRunsFromTheSplashToTheFirstScreenAndRepeats) {
    TTempDir game("e2e-game");
    CopyGameFolder(game.Path());
    std::string dumps[2];
    for (std::string& dump : dumps) {
        TTempDir work("e2e-run");
        const TRun run = RunGame(work, game.Path().string(), Script);
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(LitShare(work / "black.png"), 0.0) << "the splash opens on a black window";
        EXPECT_GT(LitShare(work / "splash.png"), 0.5);
        EXPECT_GT(LitShare(work / "loading.png"), 0.5);
        EXPECT_GT(LitShare(work / "first.png"), 0.5);
        const std::string splash = ReadText(work / "splash.json");
        EXPECT_NE(splash.find("\"state\":\"ssSplash\""), std::string::npos);
        EXPECT_NE(splash.find("\"class\":\"TMenuSprite\""), std::string::npos);
        dump = ReadText(work / "first.json");
        EXPECT_NE(dump.find("\"state\":\"ssEnterName\""), std::string::npos);
        EXPECT_NE(dump.find("\"name\":\"cursor\""), std::string::npos);
        EXPECT_NE(dump.find("\"caption\":\"Sucrelia\""), std::string::npos);
    }
    EXPECT_EQ(dumps[0], dumps[1]) << "a seeded run repeats exactly";
}

TEST(EndToEnd, ScriptFailuresAndErrorsHaveTheirExitCodes) {
    TTempDir game("e2e-game");
    CopyGameFolder(game.Path());
    struct TCase {
        const char* script;
        int status;
        const char* message;
    };
    const TCase cases[] = {
        {"frames 3\nexpect ssMainMenu\n", 1, "script line 2"},
        {"until ssMainMenu 1\n", 1, "script line 1"},
        {"frames 1\njump 3\n", 2, "script line 2"},
        {"key NoSuchKey\n", 2, "script line 1"},
        {"# only a comment\nquit\nexpect ssMainMenu\n", 0, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.script);
        TTempDir work("e2e-run");
        WriteText(work.Path() / "case.script", c.script);
        const TRun run = RunGame(work, game.Path().string(), "case.script");
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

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
