// The folder a start runs in: --dir, an installed game's edition, or the working directory;
// and what stops a start before the window opens.
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>

#include "TestSupport.h"
#include "game/GameFolderChoice.h"

namespace tortivane::test {
namespace {

// An installation's editions folder with the editions given.
class TEditions {
public:
    // Each code gets a folder with a "data" folder inside, because an edition without its data
    // counts as not installed. create_directories also makes the missing parents, so the first
    // code creates the editions folder itself.
    explicit TEditions(std::initializer_list<const char*> codes) {
        for (const char* code : codes) fs::create_directories(Path() / code / "data");
    }
    fs::path Path() const { return dir_.Path() / "share/games/tortivane"; }

private:
    TTempDir dir_{"editions"};
};

TEST(GameFolderChoice, AnInstalledGameRunsTheEditionAskedForOrTheDesktopsOwn) {
    const TEditions both({"en", "ru"});
    struct TCase {
        std::optional<std::string> edition;
        // Index of the desktop's language: the rows pair 0 with en and 1 with ru.
        int desktop;
        const char* folder;
    };
    // The first two rows leave the choice to the desktop. The last two cross the edition with the
    // other desktop language, so a choice that ignored the edition would fail them.
    const TCase cases[] = {
        {std::nullopt, 0, "en"},
        {std::nullopt, 1, "ru"},
        {"ru", 0, "ru"},
        {"en", 1, "en"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.edition.value_or("(none)") + " on a desktop in language " + std::to_string(c.desktop));
        const TGameFolderChoice choice = ChooseGameFolder("", c.edition, both.Path().string(), c.desktop);
        EXPECT_EQ(choice.error, "");
        EXPECT_EQ(choice.folder, (both.Path() / c.folder).string());
        EXPECT_TRUE(choice.installed);
    }
}

TEST(GameFolderChoice, AFolderNamedOnTheCommandLineOrTheWorkingDirectoryIsNoInstallation) {
    const TEditions both({"en", "ru"});
    // Desktop language 1 would pick the installed ru here, so the result shows that a named folder
    // wins over the desktop.
    const TGameFolderChoice named = ChooseGameFolder("some/folder", std::nullopt, both.Path().string(), 1);
    EXPECT_EQ(named.folder, "some/folder");
    EXPECT_FALSE(named.installed);
    EXPECT_EQ(named.error, "");

    // A missing editions folder is no error as long as no edition is asked for; asking for one
    // turns the same situation into a failure, as the next test shows.
    const TGameFolderChoice beside = ChooseGameFolder("", std::nullopt, (both.Path() / "missing").string(), 1);
    EXPECT_EQ(beside.folder, "") << "the working directory, as the launcher starts the game";
    EXPECT_FALSE(beside.installed);
    EXPECT_EQ(beside.error, "");
}

TEST(GameFolderChoice, WhatCannotStartSaysWhy) {
    const TEditions englishOnly({"en"});
    const std::string editions = englishOnly.Path().string();
    struct TCase {
        const char* what;
        std::string dir;
        // nullopt means no edition was asked for and lets the desktop decide; an empty string is
        // an edition asked for, and an unknown one.
        std::optional<std::string> edition;
        std::string editionsFolder;
        int desktop;
        std::string error;
    };
    // The third row breaks two rules at once and expects the unknown edition's message, so the
    // name is checked before the clash with --dir. The last two rows miss the same folder, but
    // only the one the desktop chose adds how to pick another.
    const TCase cases[] = {
        {"an unknown edition", "", "de", editions, 0,
         "unknown edition \"de\": --edition takes en (English) or ru (Russian)"},
        {"an empty edition", "", "", editions, 0, "unknown edition \"\": --edition takes en (English) or ru (Russian)"},
        {"an unknown edition with --dir", "folder", "xx", editions, 0,
         "unknown edition \"xx\": --edition takes en (English) or ru (Russian)"},
        {"an edition with --dir", "folder", "ru", editions, 0,
         "--edition chooses among the editions of an installed game; --dir names the folder of one"},
        {"an edition of no installation", "", "en", editions + "/missing", 0,
         "--edition chooses among the editions of an installed game, and " + editions + "/missing holds none"},
        {"an edition not installed", "", "ru", editions, 0,
         "the Russian edition is not installed: " + editions + "/ru/data is missing"},
        {"the desktop's edition not installed", "", std::nullopt, editions, 1,
         "the Russian edition is not installed: " + editions +
             "/ru/data is missing (the edition follows the desktop's language; --edition chooses another)"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        const TGameFolderChoice choice = ChooseGameFolder(c.dir, c.edition, c.editionsFolder, c.desktop);
        EXPECT_EQ(choice.error, c.error);
        // A failed choice leaves the folder empty even when --dir named one. Since an empty folder
        // also stands for the working directory, a caller has to look at the error first.
        EXPECT_EQ(choice.folder, "");
    }
}

TEST(GameFolderChoice, AnEditionFolderWithoutItsDataIsNotInstalled) {
    TEditions editions({"en"});
    // Only the edition's own folder is made, so this fails unless the choice looks for the data
    // folder inside it.
    fs::create_directories(editions.Path() / "ru");
    const TGameFolderChoice choice = ChooseGameFolder("", "ru", editions.Path().string(), 0);
    EXPECT_EQ(choice.error, "the Russian edition is not installed: " + (editions.Path() / "ru/data").string() + " is missing");
}

}  // namespace
}  // namespace tortivane::test
