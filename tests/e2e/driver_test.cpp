// End to end: the test driver as another program uses it: commands on standard input one
// at a time, dumps read back from standard output, field checks and test hooks.
#include <gtest/gtest.h>

#include "DrivenGame.h"
#include "E2eSupport.h"
#include "shell/formats/ArchiveWriter.h"
#include "shell/driver/JsonReader.h"

namespace tortivane::test {
namespace {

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
