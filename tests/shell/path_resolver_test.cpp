/*
 * Builds a small tree of mixed-case files in a temporary folder, makes it the game folder, then
 * asks for those files with wrong letter case, backslashes and "." parts. The answers must be the
 * names as they stand on disk. The game folder is state shared by the whole process, so each test
 * sets it at the start and clears it at the end.
 */
#include "shell/util/PathResolver.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

namespace tortivane {
namespace {

namespace fs = std::filesystem;

class PathResolverTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        root_ = fs::temp_directory_path() /
                ("tort_paths_" + std::to_string(getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "Data" / "Sub");
        fs::create_directories(root_ / "Sounds");
        Touch("Data/data.fgg");
        Touch("Data/Level8.MAP");
        Touch("Data/Sub/Deep.txt");
        Touch("Sounds/s_ (3).ogg");
        // Two names that differ only in case: the choice must not depend on the directory order.
        Touch("Data/Twin.txt");
        Touch("Data/TWIN.txt");
        SetGameFolder(root_.string());
    }
    void TearDown() override {
        SetGameFolder("");
        fs::remove_all(root_);
    }
    void Touch(const std::string& relative) { std::ofstream(root_ / relative) << "x"; }
    std::string Under(const std::string& relative) const { return (root_ / relative).string(); }

    fs::path root_;
};

TEST_F(PathResolverTest, ResolvesComponentsIgnoringCase) {
    struct TCase {
        std::string logical;
        std::string resolved;  // under the game folder
    };
    // "data\twin.TXT" fits both twins; TWIN.txt is expected, the first in byte order, since 'W'
    // (0x57) sorts before 'w' (0x77).
    const TCase cases[] = {
        {"Data\\data.fgg", "Data/data.fgg"},
        {"data\\level8.map", "Data/Level8.MAP"},
        {"DATA/sub/DEEP.TXT", "Data/Sub/Deep.txt"},
        {"sounds/S_ (3).OGG", "Sounds/s_ (3).ogg"},
        {".\\Data\\.\\data.fgg", "Data/data.fgg"},
        {"data\\twin.TXT", "Data/TWIN.txt"},
        // Missing components stay as given, and so does everything below them.
        {"data\\missing\\level8.map", "Data/missing/level8.map"},
        {"Config.cfg", "Config.cfg"},
    };
    for (const TCase& c : cases) EXPECT_EQ(ResolveGamePath(c.logical), Under(c.resolved)) << c.logical;
}

TEST_F(PathResolverTest, AbsolutePathsAreResolvedToo) {
    const std::string logical = root_.string() + "\\DATA\\LEVEL8.map";
    EXPECT_EQ(ResolveGamePath(logical), Under("Data/Level8.MAP"));
}

TEST_F(PathResolverTest, RelativeToTheCurrentFolderWhenNoGameFolderIsSet) {
    const fs::path previous = fs::current_path();
    SetGameFolder("");
    fs::current_path(root_);
    const std::string resolved = ResolveGamePath("DATA\\Level8.map");
    // Put back before the check and before TearDown, which removes the folder the process would
    // otherwise still stand in.
    fs::current_path(previous);
    EXPECT_EQ(resolved, "Data/Level8.MAP");
}

TEST_F(PathResolverTest, GameFileExists) {
    EXPECT_TRUE(GameFileExists("data\\LEVEL8.map"));
    EXPECT_TRUE(GameFileExists("Sounds/s_ (3).ogg"));
    EXPECT_FALSE(GameFileExists("console.ini"));
    EXPECT_FALSE(GameFileExists("data"));  // a folder is not a file
    // The name was just reported missing, so an answer remembered from that call would fail the
    // next check.
    Touch("console.ini");
    EXPECT_TRUE(GameFileExists("CONSOLE.INI"));
}

}  // namespace
}  // namespace tortivane
