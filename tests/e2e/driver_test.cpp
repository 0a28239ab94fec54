// End to end: the test driver as another program uses it: commands on standard input one
// at a time, dumps read back from standard output, field checks and test hooks.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "E2eSupport.h"
#include "shell/ArchiveWriter.h"
#include "shell/JsonReader.h"

namespace tortivane::test {
namespace {

// The game with its standard input and output on pipes of the test.
class TDrivenGame {
public:
    TDrivenGame(const std::string& gameDir, const TTempDir& work) {
        int toGame[2], fromGame[2];
        if (pipe(toGame) != 0 || pipe(fromGame) != 0) return;
        const std::string program = gameDir + "/game", log = work / "game.log";
        pid_ = fork();
        if (pid_ == 0) {
            dup2(toGame[0], 0);
            dup2(fromGame[1], 1);
            const int err = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(err, 2);
            for (const int fd : {toGame[0], toGame[1], fromGame[0], fromGame[1], err}) close(fd);
            if (chdir(work.Path().c_str()) != 0) _exit(127);
            execl(program.c_str(), program.c_str(), "--headless", "--dir", gameDir.c_str(), "--seed", "5", "--script",
                  "-", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(toGame[0]);
        close(fromGame[1]);
        in_ = toGame[1];
        out_ = fromGame[0];
    }
    ~TDrivenGame() { Finish(); }

    void Send(const std::string& lines) { ASSERT_EQ(write(in_, lines.data(), lines.size()), ssize_t(lines.size())); }

    // The next line the game writes; empty after 60 s without one or at its end.
    std::string ReadLine() {
        std::string line;
        char c = 0;
        pollfd wait{out_, POLLIN, 0};
        while (poll(&wait, 1, 60000) == 1 && read(out_, &c, 1) == 1 && c != '\n') line += c;
        return line;
    }

    TJsonValue ReadDump() {
        TJsonValue dump;
        EXPECT_TRUE(ParseJson(ReadLine(), dump));
        return dump;
    }

    int Finish() {
        if (pid_ <= 0) return status_;
        close(in_);
        close(out_);
        int raw = 0;
        waitpid(pid_, &raw, 0);
        pid_ = -1;
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return status_;
    }

private:
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1;
    int status_ = -1;
};

std::string Field(const TJsonValue& dump, const char* path) {
    const TJsonValue* field = FindJsonPath(dump, path);
    return field ? field->raw : "(none)";
}

TEST(TestDriver, AnotherProgramDrivesTheGameStepByStep) {
    TTempDir game("e2e-driven");
    CopyGameFolder(game.Path());
    TTempDir work("e2e-run");
    TDrivenGame driven(game.Path().string(), work);

    driven.Send("until ssEnterName 30\ndump -\n");
    const TJsonValue first = driven.ReadDump();
    EXPECT_EQ(Field(first, "state"), "\"ssEnterName\"");
    EXPECT_EQ(Field(first, "test_hooks"), "[]");

    // The next step depends on what the first dump said.
    driven.Send("frames 70\ntype Ann Lee\nkey Enter\nuntil-field state ssMainMenu 2\n"
                "expect-field players[0].name \"Ann Lee\"\ndump -\n");
    const TJsonValue menu = driven.ReadDump();
    EXPECT_EQ(Field(menu, "current_player_name"), "\"Ann Lee\"");
    EXPECT_EQ(Field(menu, "sounds_played.0"), "\"check\"") << "field checks leave the sounds to the dump";

    driven.Send("hook set-clock 2 1\ndump -\n");
    const TJsonValue hooked = driven.ReadDump();
    EXPECT_EQ(Field(hooked, "clock.minutes"), "2");
    EXPECT_EQ(Field(hooked, "test_hooks"), "[\"set-clock\"]") << "a run that used a hook says so";

    driven.Send("quit\n");
    EXPECT_EQ(driven.Finish(), 0) << ReadText(work / "game.log");
}

// The hook goes the way a campaign would: through the loading state and the package.
TEST(TestDriver, TheModeHookLoadsThePackageAndEntersTheMode) {
    TTempDir game("e2e-mode");
    CopyGameFolder(game.Path());
    TImageData pixel;
    pixel.patternWidth = pixel.patternHeight = pixel.visibleWidth = pixel.visibleHeight = 1;
    pixel.textureWidth = pixel.textureHeight = pixel.patternCount = 1;
    pixel.textures = {{0xFFFFFFFF}};
    ASSERT_TRUE(WriteFileBytes((game.Path() / "data" / "map.fgg").string(),
                               BuildArchive({{"mapback", RecordTypeImage, EncodeImageRecord(pixel)}})));
    TTempDir work("e2e-run");
    WriteText(work.Path() / "case.script",
              "until ssEnterName 30\nhook request-mode map\nexpect ssLoading\nuntil ssMap 5\n"
              "expect-field loader.stage map\nexpect-field loader.busy false\nexpect-field test_hooks.0 request-mode\n"
              "dump map.json\n");
    const TRun run = RunGame(work, game.Path().string(), "case.script");
    ASSERT_EQ(run.status, 0) << run.output;
    TJsonValue dump;
    ASSERT_TRUE(ParseJson(ReadText(work / "map.json"), dump));
    EXPECT_EQ(Field(dump, "image_count"), std::to_string(std::stoi(Field(dump, "loader.base_image_count")) + 1));
    EXPECT_EQ(Field(dump, "state_seam"), "\"\"") << "the map runs its own steps";
}

// The seed decides every random choice: the default highscore times are drawn at start.
TEST(TestDriver, TheSeedRepeatsARunAndAnotherSeedChangesIt) {
    TTempDir game("e2e-seed");
    CopyGameFolder(game.Path());
    std::string tables[3];
    const char* seeds[3] = {"", "", "--seed 6"};
    for (int i = 0; i < 3; ++i) {
        TTempDir work("e2e-run");
        WriteText(work.Path() / "case.script", "until ssEnterName 30\ndump d.json\n");
        const TRun run = RunGame(work, game.Path().string(), "case.script", seeds[i]);
        ASSERT_EQ(run.status, 0) << run.output;
        TJsonValue dump;
        ASSERT_TRUE(ParseJson(ReadText(work / "d.json"), dump));
        tables[i] = Field(dump, "highscores");
    }
    EXPECT_EQ(tables[0], tables[1]);
    EXPECT_NE(tables[0], tables[2]);
}

}  // namespace
}  // namespace tortivane::test
