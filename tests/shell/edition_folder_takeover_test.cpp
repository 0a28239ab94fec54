// The player's folder of an older version held one edition's files; the edition they
// belong to takes them over, and only that one.
#include <gtest/gtest.h>

#include "ConfigSamples.h"
#include "shell/save/EditionFolderTakeover.h"
#include "shell/util/Cp1251.h"

namespace tortivane::test {
namespace {

// The text of a Config.cfg as an edition writes it: its default highscore names and one
// player.
std::string EditionConfig(const std::string& defaultName, const std::string& player) {
    TGlobalSettings settings;
    // The count has to cover record 0, because LanguageOfConfig ignores player records past it.
    settings.playerCount = 1;
    settings.currentPlayerName = player;
    THighscoreTable highscores{};
    for (TLocalHiscore& entry : highscores) entry.name = defaultName;
    TPlayerRecords players{};
    players[0].name = player;
    return ConfigText(settings, highscores, players);
}

// One default name per edition. The first is plain ASCII; the second is converted to CP1251, where
// each of its four letters is a single byte above 0x7F. That difference is what the language check
// goes by.
const std::string Anonymous = "Anonymous";
const std::string Vanya = Utf8ToCp1251("Ваня");

TEST(EditionFolderTakeover, ANameBeyondAsciiMakesAConfigRussian) {
    struct TCase {
        const char* what;
        std::string highscoreName, player, current;
        int expected;
    };
    // Each of the three middle rows puts one Russian name in a different place: the highscores,
    // the player records or the current name. One such name is enough for language 1, even when
    // the others are ASCII. Empty names count as ASCII, so a fresh table gives 0.
    const TCase cases[] = {
        {"the English edition's defaults", Anonymous, "Mia", "Mia", 0},
        {"the Russian edition's defaults", Vanya, "Mia", "Mia", 1},
        {"a Russian player", Anonymous, Utf8ToCp1251("Мила"), "Mia", 1},
        {"a Russian current name", Anonymous, "Mia", Utf8ToCp1251("Мила"), 1},
        {"a fresh table", "", "", "", 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TGlobalSettings settings;
        settings.playerCount = 1;
        settings.currentPlayerName = c.current;
        THighscoreTable highscores{};
        // Only entry 9 gets the name, so a check that looked at the first entries alone would miss
        // it.
        highscores[9].name = c.highscoreName;
        TPlayerRecords players{};
        players[0].name = c.player;
        EXPECT_EQ(LanguageOfConfig(settings, highscores, players), c.expected);
    }
    TGlobalSettings settings;
    TPlayerRecords players{};
    // Record 3 lies past the player count of default settings, so its Russian name must not sway
    // the result.
    players[3].name = Vanya;
    EXPECT_EQ(LanguageOfConfig(settings, THighscoreTable{}, players), 0) << "records past the count are not kept";
}

// Places a shared folder and its edition folders inside a temporary directory. The path helpers
// create nothing, so a test can start with an edition folder that is absent, already filled, or
// blocked by a file of the same name. GoogleTest builds a new fixture for each test, so no files
// carry over between them.
class TakeOverTest : public ::testing::Test {
protected:
    fs::path Shared() const { return dir_.Path() / "tortivane"; }
    fs::path Edition(const char* code) const { return Shared() / code; }
    // The returned text is empty when there was nothing to take over, and otherwise a message that
    // tells either where the files went or that they stay. A non-empty result therefore doesn't by
    // itself mean success.
    std::string TakeOver(const char* code, int language) {
        return TakeOverSingleEditionFiles(Shared().string(), Edition(code).string(), language);
    }
    TTempDir dir_{"takeover"};
};

TEST_F(TakeOverTest, TheEditionAConfigBelongsToTakesItWithItsBackupsAndNoOtherDoes) {
    fs::create_directories(Shared());
    // The highscore names alone mark this config as Russian; the player's name is ASCII.
    const std::string russian = EditionConfig(Vanya, "Mia");
    WriteText(Shared() / "Config.cfg", russian);
    WriteText(Shared() / "Config.cfg.bak", "older");
    WriteText(Shared() / "Config.cfg.bak2", "oldest");
    WriteText(Shared() / "console.ini", "");

    // The wrong edition asks first. It must leave the config in place, or the Russian edition
    // would find nothing in the next step.
    EXPECT_EQ(TakeOver("en", 0), "");
    EXPECT_FALSE(fs::exists(Edition("en"))) << "nothing is made for an edition that takes nothing";
    EXPECT_EQ(ReadText(Shared() / "Config.cfg"), russian);

    const std::string said = TakeOver("ru", 1);
    EXPECT_NE(said.find("kept in " + Edition("ru").string()), std::string::npos) << said;
    EXPECT_EQ(ReadText(Edition("ru") / "Config.cfg"), russian);
    EXPECT_EQ(ReadText(Edition("ru") / "Config.cfg.bak"), "older");
    EXPECT_EQ(ReadText(Edition("ru") / "Config.cfg.bak2"), "oldest");
    // The files are moved and not copied: a copy left behind would be offered again at each later
    // start.
    for (const char* moved : {"Config.cfg", "Config.cfg.bak", "Config.cfg.bak2"})
        EXPECT_FALSE(fs::exists(Shared() / moved)) << moved;
    EXPECT_TRUE(fs::exists(Shared() / "console.ini")) << "both editions look for it there";
    // Only the owner may read, write or enter the new folder (mode 0700).
    EXPECT_EQ(fs::status(Edition("ru")).permissions(), fs::perms::owner_all);
    // By now the shared folder has no config and the edition has its own, so a second call has
    // nothing to do and says nothing.
    EXPECT_EQ(TakeOver("ru", 1), "") << "once is all";
}

TEST_F(TakeOverTest, AnEditionWithAConfigOfItsOwnLeavesTheOldOneAlone) {
    fs::create_directories(Edition("en"));
    // This config is English and would belong to this edition. Only the Config.cfg already in the
    // edition folder holds the takeover back, and its content "own" shows that its presence
    // counts, not whether it can be read as a config.
    const std::string old = EditionConfig(Anonymous, "Old");
    WriteText(Shared() / "Config.cfg", old);
    WriteText(Shared() / "Config.cfg.bak", "older");
    WriteText(Edition("en") / "Config.cfg", "own");
    EXPECT_EQ(TakeOver("en", 0), "");
    EXPECT_EQ(ReadText(Shared() / "Config.cfg"), old);
    EXPECT_EQ(ReadText(Shared() / "Config.cfg.bak"), "older");
    EXPECT_EQ(ReadText(Edition("en") / "Config.cfg"), "own");
}

TEST_F(TakeOverTest, ADamagedConfigGoesWhereWhatReadsOfItSaysAndAnUnreadableOneStays) {
    fs::create_directories(Shared());
    // The config is damaged, but the player name in it can still be read and is Russian. That is
    // enough to choose the edition, so "en" declines and "ru" takes the file.
    const std::string damaged = DamagedConfigWithPlayer(Utf8ToCp1251("Мила"));
    WriteText(Shared() / "Config.cfg", damaged);
    EXPECT_EQ(TakeOver("en", 0), "");
    EXPECT_NE(TakeOver("ru", 1), "");
    EXPECT_EQ(ReadText(Edition("ru") / "Config.cfg"), damaged) << "moved as it is: the game keeps its backup";

    // Clears the files of the first half, so that the second half again starts with no edition
    // folder.
    fs::remove_all(Shared());
    // A directory named Config.cfg stands for a config that can't be read at all. No language can
    // be told from it, so it stays, and English, though it is language 0, doesn't claim it by
    // default.
    fs::create_directories(Shared() / "Config.cfg");
    EXPECT_EQ(TakeOver("en", 0), "");
    EXPECT_TRUE(fs::is_directory(Shared() / "Config.cfg"));
    EXPECT_FALSE(fs::exists(Edition("en")));
}

TEST_F(TakeOverTest, AnEditionFolderThatCannotBeMadeIsReportedAndNothingMoves) {
    fs::create_directories(Shared());
    const std::string english = EditionConfig(Anonymous, "Mia");
    WriteText(Shared() / "Config.cfg", english);
    // A regular file occupies the path of the edition folder, so creating the folder must fail.
    WriteText(Edition("en"), "a file in the way");
    const std::string said = TakeOver("en", 0);
    // Failure is reported, unlike the silent case of nothing to take over. The config must still
    // be whole in its old place, so nothing may be removed from there before the edition folder
    // exists.
    EXPECT_NE(said.find("stays where it is"), std::string::npos) << said;
    EXPECT_EQ(ReadText(Shared() / "Config.cfg"), english);
}

}  // namespace
}  // namespace tortivane::test
