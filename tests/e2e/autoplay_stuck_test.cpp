// The autoplay gives up when nothing it does changes the game: in a first level whose
// scenes are covered by a blocking picture every press is wrong, so it goes back and forth
// between the map and the scenes without a find. That is no progress, and the run ends
// with status 1 and a message, rather than spinning for ever. What was played is kept.
#include <gtest/gtest.h>

#include "E2eSupport.h"
#include "play/MapWriter.h"
#include "shell/save/Config.h"
#include "shell/util/PathResolver.h"

namespace tortivane::test {
namespace {

// A blocking object as large as the scene, drawn over everything in it.
void CoverScene(const fs::path& mapFile) {
    TMapLoader map;
    ASSERT_TRUE(map.LoadFromFile(mapFile.string())) << mapFile;
    TObjectInfo cover;
    cover.kind = KindBlocking;
    cover.z = 100000;
    cover.image = map.info.background;
    cover.englishName = cover.russianName = "cover";
    map.objects.push_back(cover);
    const std::vector<uint8_t> bytes = EncodeMapFile(map.info, map.objects);
    WriteText(mapFile, std::string(bytes.begin(), bytes.end()));
}

TEST(AutoplayStuck, NothingFoundForTenMinutesEndsTheRunAsStuck) {
    TTempDir game("e2e-game");
    CopyGameFolder(game.Path());
    for (const char* scene : {"level8.map", "level12.map"}) CoverScene(game.Path() / "data" / scene);
    TTempDir work("e2e-run");
    const std::string command = "cd '" + work.Path().string() + "' && timeout -k 5 300 '" + game.Path().string() +
                                "/game' --headless --autoplay --dir '" + game.Path().string() +
                                "' --seed 5 >game.log 2>&1";
    const int raw = std::system(command.c_str());
    const std::string log = ReadText(work / "game.log");
    ASSERT_TRUE(WIFEXITED(raw)) << log;
    EXPECT_EQ(WEXITSTATUS(raw), 1) << log;
    EXPECT_NE(log.find("no progress for 600 s"), std::string::npos) << log;

    TGlobalSettings settings;
    THighscoreTable highscores{};
    TPlayerRecords players;
    ASSERT_EQ(ReadConfig((game.Path() / "Config.cfg").string(), settings, highscores, players), TConfigRead::Complete);
    ASSERT_EQ(settings.playerCount, 1) << "the stuck run's player is kept";
    EXPECT_EQ(players[0].campaignStarted, 1);
    EXPECT_EQ(players[0].levelIndex, 0);
}

}  // namespace
}  // namespace tortivane::test
