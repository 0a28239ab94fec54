// The player's own folder: found from the environment as the XDG base directory rules
// say, made private when first needed, one folder an edition, consulted for console.ini,
// and left alone while the game folder can be written, unless the game is installed.
#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <vector>

#include "ConfigSamples.h"
#include "FormFixture.h"
#include "shell/save/Config.h"
#include "shell/save/SaveFolder.h"

namespace tortivane::test {
namespace {

TEST(SaveFolder, TheOwnFolderFollowsTheXdgRules) {
    struct TCase {
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    };
    // A usable XDG_DATA_HOME wins, with or without its trailing slash. Null, empty and relative
    // values fall through to the home folder plus .local/share, and when that is no absolute path
    // either the answer is the empty string. The root folder "/" must give one slash,
    // "/tortivane", not two.
    const TCase cases[] = {
        {"/data/ann", "/home/ann", "/data/ann/tortivane"},
        {"/data/ann/", "/home/ann", "/data/ann/tortivane"},
        {nullptr, "/home/ann", "/home/ann/.local/share/tortivane"},
        {"", "/home/ann/", "/home/ann/.local/share/tortivane"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/tortivane"},  // ignored, as the rules ask
        {"/", nullptr, "/tortivane"},
        {nullptr, "/", "/.local/share/tortivane"},
        {nullptr, nullptr, ""},
        {"data", "home", ""},
    };
    for (const TCase& c : cases) {
        // Null is replaced before the text is built, as a std::string made from a null pointer is
        // undefined behaviour.
        SCOPED_TRACE(std::string(c.xdgDataHome ? c.xdgDataHome : "(unset)") + " | " + (c.home ? c.home : "(unset)"));
        EXPECT_EQ(UserDataFolderFrom(c.xdgDataHome, c.home), c.expected);
    }
}

TEST(SaveFolder, MissingFoldersAreMadePrivateAndAFileInTheWayIsReported) {
    TTempDir dir("own");
    // Neither "share" nor "tortivane" exists yet, so the permission check below covers the folder
    // made on the way as well as the last one.
    const fs::path own = dir.Path() / "share" / "tortivane";
    int error = 0;
    ASSERT_TRUE(MakeFolders(own.string(), &error)) << error;
    for (const fs::path& made : {own.parent_path(), own})
        EXPECT_EQ(fs::status(made).permissions(), fs::perms::owner_all) << made;
    EXPECT_TRUE(MakeFolders(own.string() + "/", &error)) << "a folder that stands is fine";

    // The plain file blocks the path in two places: first as the very folder asked for, then as a
    // parent of it. Both must give ENOTDIR.
    WriteText(dir.Path() / "file", "");
    EXPECT_FALSE(MakeFolders((dir.Path() / "file").string(), &error));
    EXPECT_EQ(error, ENOTDIR);
    EXPECT_FALSE(MakeFolders((dir.Path() / "file" / "below").string(), &error));
    EXPECT_EQ(error, ENOTDIR);
}

// XDG_DATA_HOME pointed at a folder of the test's own for the test's length.
class OwnFolderTest : public FormFixture {
protected:
    void SetUp() override {
        // Copied into a string at once, because the setenv that follows may invalidate the pointer
        // getenv returned.
        if (const char* old = std::getenv("XDG_DATA_HOME")) saved_ = old;
        setenv("XDG_DATA_HOME", data_.Path().c_str(), 1);
    }
    void TearDown() override {
        // The base class cleans up first, while the variable still points at the test's folder;
        // restoring it earlier would let that clean-up see the player's real one.
        FormFixture::TearDown();
        if (saved_) setenv("XDG_DATA_HOME", saved_->c_str(), 1);
        else unsetenv("XDG_DATA_HOME");
    }
    fs::path Own() const { return data_.Path() / "tortivane"; }

    TTempDir data_{"xdg-data"};
    // Empty when the variable was not set at all, which TearDown must tell from set to an empty
    // text: the first is unset again, the second is written back.
    std::optional<std::string> saved_;
};

TEST_F(OwnFolderTest, ConsoleIniIsLookedForBesideTheGameAndInTheOwnFolders) {
    for (const char* place : {"nowhere", "game folder", "own folder", "edition's folder", "other edition's folder"}) {
        SCOPED_TRACE(place);
        TTempDir game("console");
        CopyGameFolder(game.Path());
        // data_ lives for the whole test, so a console.ini left by the round before would switch
        // the console on in this one.
        fs::remove_all(Own());
        // The ASSERT inside leaves only the lambda, not the test; the loop goes on and the check
        // of ConsoleEnabled still runs.
        const auto writeIn = [](const fs::path& folder) {
            ASSERT_TRUE(MakeFolders(folder.string()));
            WriteText(folder / "console.ini", "");
        };
        // The comparison goes through std::string, since two char pointers would be compared by
        // address and not by text.
        if (place == std::string("game folder")) WriteText(game.Path() / "console.ini", "");
        if (place == std::string("own folder")) writeIn(Own());
        if (place == std::string("edition's folder")) writeIn(Own() / "en");
        if (place == std::string("other edition's folder")) writeIn(Own() / "ru");
        Start(game.Path().string());
        // The copied game counts as the "en" edition: a file in the own folder or in its "en"
        // folder switches the console on, one in "ru" must not.
        EXPECT_EQ(Form().ConsoleEnabled,
                  place != std::string("nowhere") && place != std::string("other edition's folder"));
        // The form goes before the game folder does, as the TTempDir of this round ends with the
        // loop body.
        form_.reset();
    }
}

TEST_F(OwnFolderTest, AWritableGameFolderKeepsConfigBesideTheGame) {
    TTempDir game("kept");
    CopyGameFolder(game.Path());
    Start(game.Path().string());
    ASSERT_TRUE(GameFolderWritable());
    Form().Settings.playerCount = 1;
    Form().Players[0].name = "Mia";
    ASSERT_TRUE(WriteConfig(Form()));
    TGlobalSettings settings;
    THighscoreTable highscores;
    TPlayerRecords players;
    // Read straight from the path beside the game, so the check does not lean on the form's own
    // choice of folder.
    EXPECT_EQ(ReadConfig((game.Path() / "Config.cfg").string(), settings, highscores, players), TConfigRead::Complete);
    EXPECT_EQ(players[0].name, "Mia");
    EXPECT_FALSE(fs::exists(Own())) << "the own folder is made only when the game folder cannot be written";
}

// An installed game keeps its players in the player's folder even where it could write
// its own (a game installed in the player's home, or played as root), one folder an
// edition; an older single-edition Config.cfg goes to the edition it belongs to.
TEST_F(OwnFolderTest, AnInstalledGameKeepsEachEditionsPlayersInItsOwnFolder) {
    fs::create_directories(Own());
    // Lies in the own folder itself, not in an edition's folder, and must be there before the
    // first start for the English edition to find it.
    WriteText(Own() / "Config.cfg", ConfigWithPlayer("Old"));
    struct TCase {
        const char* folder;
        const char* code;
        const char* player;
        std::vector<std::string> found;
    };
    // The order matters. The English edition starts first, finds "Old" and takes the file over;
    // the Russian one then starts with no players. Both rounds share the own folder but get a
    // fresh copy of their game.
    const TCase cases[] = {
        {TORT_GAMEDIR, "en", "Mia", {"Old"}},
        {TORT_GAMEDIR_RU, "ru", "Lev", {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.code);
        TTempDir game("installed");
        fs::copy(c.folder, game.Path(), fs::copy_options::recursive);
        TStartOptions installed;
        installed.installed = true;
        Start(game.Path().string(), installed);
        // Shows that the players go to the own folder because of the installed flag, and not
        // because writing beside the game would fail.
        ASSERT_TRUE(GameFolderWritable());
        std::vector<std::string> found;
        for (int i = 0; i < Form().Settings.playerCount; ++i) found.push_back(Form().Players[size_t(i)].name);
        EXPECT_EQ(found, c.found);
        Form().Settings.playerCount = 1;
        Form().Players[0].name = c.player;
        ASSERT_TRUE(WriteConfig(Form()));
        // "Mia" replaces "Old" in memory before the write, so the edition's file must hold the new
        // name alone.
        EXPECT_EQ(SavedPlayers(Own() / c.code / "Config.cfg"), std::vector<std::string>{c.player});
        EXPECT_FALSE(fs::exists(game.Path() / "Config.cfg"));
        form_.reset();
    }
    EXPECT_FALSE(fs::exists(Own() / "Config.cfg")) << "taken over by the English edition";
}

}  // namespace
}  // namespace tortivane::test
