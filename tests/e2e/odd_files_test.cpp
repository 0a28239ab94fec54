// Every file the game reads, made a folder or a named pipe: the game neither crashes nor
// waits; each is missing or damaged the way its Part says.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "E2eSupport.h"

namespace tortivane::test {
namespace {

struct TOddFile {
    const char* path;
    int status;            // of a script that waits for the first screen
    const char* expected;  // in the output or the dump
};

// Without a player the game opens on the first-name screen; a missing or damaged archive
// ends it with its message instead.
const TOddFile OddFiles[] = {
    {"Config.cfg", 0, "\"player_count\":0"},
    {"data/game_settings.ini", 0, "\"caption\":\"Sucrelia\""},
    {"data/data1.fgg", 2, "Failed to initialize device!"},
    {"data/data.fgg", 1, "Failed to load level!"},
    {"data/gdata.fgg", 1, "Failed to load level!"},
    {"data/gfx.fgg", 0, "\"gui_visible_forms\":[]"},
    {"Sounds/1.ogg", 0, "\"state\":\"ssEnterName\""},
    {"Sounds/s_ (0).ogg", 0, "\"state\":\"ssEnterName\""},
    {"Sounds/music_2.ogg", 0, "\"state\":\"ssEnterName\""},
    {"wdata/config.ini", 0, "\"promo\":{\"valid\":false"},
    {"wdata/promo_back.png", 0, "\"promo\":{\"valid\":false"},
    {"wdata/exit.tga", 0, "\"promo\":{\"valid\":false"},
    {"wdata/exit_wait.bmp", 0, "\"promo\":{\"valid\":false"},
};

void RunWithOddFiles(bool pipes) {
    for (const TOddFile& odd : OddFiles) {
        SCOPED_TRACE(odd.path);
        TTempDir game("e2e-game");
        CopyGameFolder(game.Path());
        const fs::path target = game.Path() / odd.path;
        fs::remove(target);
        if (pipes) ASSERT_EQ(mkfifo(target.c_str(), 0644), 0);
        else fs::create_directory(target);
        TTempDir work("e2e-run");
        WriteText(work.Path() / "odd.script", "until ssEnterName 30\ndump state.json\n");
        const TRun run = RunGame(work, game.Path().string(), "odd.script");
        EXPECT_EQ(run.status, odd.status) << run.output;
        const std::string seen = run.output + ReadText(work.Path() / "state.json");
        EXPECT_NE(seen.find(odd.expected), std::string::npos) << seen.substr(0, 2000);
    }
}

TEST(OddFiles, AFolderWhereAFileBelongs) { RunWithOddFiles(false); }
TEST(OddFiles, ANamedPipeWhereAFileBelongs) { RunWithOddFiles(true); }

// A link file that is no file is skipped; the click opens nothing.
TEST(OddFiles, ALinkFileThatIsAPipe) {
    TTempDir game("e2e-game");
    CopyGameFolder(game.Path());
    fs::remove(game.Path() / "website.url");
    ASSERT_EQ(mkfifo((game.Path() / "website.url").c_str(), 0644), 0);
    TTempDir work("e2e-run");
    WriteText(work.Path() / "logo.script",
              "until ssEnterName 30\nframes 100\ntype Mia\nkey Enter\nuntil ssMainMenu 5\nframes 50\n"
              "click-control b_mainmenu_logo\nframes 5\ndump state.json\n");
    const TRun run = RunGame(work, game.Path().string(), "logo.script");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(ReadText(work.Path() / "state.json").find("\"shell_opened\":[]"), std::string::npos);
}

}  // namespace
}  // namespace tortivane::test
