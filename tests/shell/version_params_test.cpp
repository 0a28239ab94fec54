/*
 * Checks the settings text and the edition it selects, in three stages that follow the data. A
 * table first feeds raw texts to the parser, which yields three integers or three zeros. A fixture
 * with a temporary game folder then reads the same kind of text from disk through the path
 * resolver. Last, parsed values go into TVersionParams, where Apply must run before FillTexts
 * because the texts are chosen by the language it stores.
 */
#include "shell/edition/VersionParams.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "shell/util/Cp1251.h"
#include "shell/util/PathResolver.h"

namespace tortivane {
namespace {

// Compares all three fields, so a rejected text that kept the values of its good lines is caught:
// "1\n1\nx\n" must give 0, 0, 0 and not 1, 1, 0.
bool SameValues(const TGameSettingsIni& a, const TGameSettingsIni& b) {
    return a.language == b.language && a.companion == b.companion && a.unused == b.unused;
}

TEST(GameSettingsIni, Parsing) {
    struct TCase {
        const char* name;
        std::string contents;
        TGameSettingsIni expected;
    };
    // One bad or missing line among the first three zeroes the whole result. 4294967296 is 2^32
    // and would wrap to 0 in 32 bits, so the expected language of 0 instead of 1 is what proves
    // the rejection.
    const TCase cases[] = {
        {"three lines", "1\n1\n0\n", {1, 1, 0}},
        {"no final line break", "1\r\n5\r\n-7", {1, 5, -7}},
        {"lone carriage returns", "1\r0\r3\r", {1, 0, 3}},
        {"blanks and a byte order mark", "\xEF\xBB\xBF 1\t\n +2 \n0", {1, 2, 0}},
        {"extra lines are ignored", "1\n1\n1\nrubbish\n", {1, 1, 1}},
        {"two lines", "1\n1\n", {0, 0, 0}},
        {"empty middle line", "1\n\n1\n", {0, 0, 0}},
        {"not an integer on line 3", "1\n1\nx\n", {0, 0, 0}},
        {"trailing junk", "1\n1abc\n0\n", {0, 0, 0}},
        {"double sign", "+-1\n0\n0\n", {0, 0, 0}},
        {"beyond 32 bits", "1\n0\n4294967296\n", {0, 0, 0}},
        {"empty file", "", {0, 0, 0}},
    };
    for (const TCase& c : cases) {
        const TGameSettingsIni parsed = ParseGameSettingsIni(c.contents);
        EXPECT_TRUE(SameValues(parsed, c.expected))
            << c.name << ": got " << parsed.language << "," << parsed.companion << "," << parsed.unused;
    }
}

class GameSettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep test programs that run at the same time out of
        // each other's folders.
        folder_ = std::filesystem::temp_directory_path() /
                  ("tort_settings_" + std::to_string(getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "Data");
        SetGameFolder(folder_.string());
    }
    void TearDown() override {
        // The game folder is global state that outlives the fixture, so it is reset before the
        // folder is deleted.
        SetGameFolder("");
        std::filesystem::remove_all(folder_);
    }
    std::filesystem::path folder_;
};

TEST_F(GameSettingsFile, ReadsThroughTheResolver) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the read below. Folder and file name differ in case from the path asked for, so
    // the lookup has to ignore case in both.
    std::ofstream(folder_ / "Data" / "Game_Settings.INI") << "1\n1\n0\n";
    const TGameSettingsIni ini = ReadGameSettingsIni("data/game_settings.ini");
    EXPECT_TRUE(SameValues(ini, {1, 1, 0}));
}

TEST_F(GameSettingsFile, MissingFileGivesZeros) {
    EXPECT_TRUE(SameValues(ReadGameSettingsIni("data/game_settings.ini"), {0, 0, 0}));
}

TEST(VersionParams, EditionTexts) {
    struct TCase {
        TGameSettingsIni ini;
        bool companion;
        const char* caption;  // UTF-8
        const char* pause;
        const char* defaultName;
        const char* elements;
        const char* hello;
    };
    // A companion value of 3 counts as true just like 1. Languages 2 and -1 are stored as given
    // but leave the texts empty, while the companion flag still applies.
    const TCase cases[] = {
        {{0, 0, 0}, false, "Sucrelia", "Pause", "Anonymous", "Elements to find:", "Hello, "},
        {{1, 3, 0}, true, "Сукрелия", "Пауза", "Ваня", "Осталось деталей:", "Привет, "},
        {{2, 1, 0}, true, "", "", "", "", ""},
        {{-1, 0, 0}, false, "", "", "", "", ""},
    };
    for (const TCase& c : cases) {
        TVersionParams params;
        params.Apply(c.ini);
        params.FillTexts();
        EXPECT_EQ(params.Language, c.ini.language);
        EXPECT_EQ(params.LaunchCompanionOnExit, c.companion);
        // Stored as single-byte texts: one byte per letter, and back to the same UTF-8.
        EXPECT_EQ(params.Caption, Utf8ToCp1251(c.caption));
        EXPECT_EQ(Cp1251ToUtf8(params.Caption), c.caption);
        EXPECT_EQ(Cp1251ToUtf8(params.PauseText), c.pause);
        EXPECT_EQ(Cp1251ToUtf8(params.DefaultPlayerName), c.defaultName);
        EXPECT_EQ(Cp1251ToUtf8(params.ElementsToFindText), c.elements);
        EXPECT_EQ(Cp1251ToUtf8(params.HelloText), c.hello);
        // The program id is the same Latin name in both known languages; only the caption is
        // translated.
        const bool known = c.ini.language == 0 || c.ini.language == 1;
        EXPECT_EQ(params.ProgramId, known ? "Sucrelia" : "");
        EXPECT_EQ(params.ScoreHost.empty(), !known);
    }
    // Sets the language without Apply and compares with literal bytes, so an error that cancels
    // out between the two converters cannot hide here.
    TVersionParams russian;
    russian.Language = 1;
    russian.FillTexts();
    EXPECT_EQ(russian.Caption, "\xD1\xF3\xEA\xF0\xE5\xEB\xE8\xFF");  // Сукрелия in Windows-1251
}

}  // namespace
}  // namespace tortivane
