// End to end: the built program reads the player's saved state from Config.cfg.
#include <gtest/gtest.h>

#include "E2eSupport.h"
#include "shell/save/Config.h"

namespace tortivane::test {
namespace {

// Writes a Config.cfg with WriteConfig into a copy of the game folder, runs the game on it with
// kept.script and searches the dumped JSON for the saved values as plain text. The expected
// strings therefore depend on the dump's key order and spacing as well as on its values.
TEST(EndToEnd, ASavedPlayerIsReadAtStartUp) {
    TTempDir game("e2e-kept");
    CopyGameFolder(game.Path());
    TGlobalSettings settings;
    settings.musicVolume = 120;
    settings.controlKeys = {68, 65, 87, 83};
    settings.playerCount = 1;
    THighscoreTable highscores;
    // The bytes CC E8 FF are looked for in the dump as UTF-8, D0 9C D0 B8 D1 8F, so the name has
    // to be converted on the way out.
    highscores[0] = {"\xCC\xE8\xFF", 1, 2, 3};  // Cyrillic, Windows-1251
    TPlayerRecords players;
    players[0].name = "Mia";
    players[0].levelIndex = 6;
    players[0].totalMinutes = 75;
    players[0].score = 4200;
    ASSERT_TRUE(WriteConfig((game.Path() / "Config.cfg").string(), settings, highscores, players));

    TTempDir work("e2e-run");
    const TRun run = RunGame(work, game.Path().string(), std::string(TORT_SOURCE_DIR) + "/tests/e2e/kept.script");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string dump = ReadText(work / "kept.json");
    for (const char* expected : {
             "\"music_volume\":120",
             "\"control_keys\":[68,65,87,83]",
             "\"current_player_name\":\"Mia\"",
             "{\"name\":\"Mia\",\"total_minutes\":75,\"total_seconds\":",
             "\"level_index\":6,\"campaign_started\":false,\"score\":4200,",
             "{\"name\":\"\xD0\x9C\xD0\xB8\xD1\x8F\",\"hours\":1,\"minutes\":2,\"seconds\":3}",
             "\"music\":{\"track\":1,\"volume\":150}",
         })
        EXPECT_NE(dump.find(expected), std::string::npos) << expected << "\n" << dump;
}

}  // namespace
}  // namespace tortivane::test
