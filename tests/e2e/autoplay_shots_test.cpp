// End to end: an autoplay keeps its screenshots in the folder it is given, made when it is
// not there yet; a folder that cannot be made stops the game before it starts, saying so.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "E2eSupport.h"

namespace tortivane::test {
namespace {

namespace fs = std::filesystem;

bool HasPicture(const fs::path& folder) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.path().extension() == ".png" && LitShare(entry.path().string()) > 0.2) return true;
    return false;
}

TEST(AutoplayShots, TheFolderIsMadeWhenMissingAndAFolderThatCannotBeIsRefused) {
    TTempDir folder("e2e-shots-game");
    CopyGameFolder(folder.Path());  // the autoplay saves its player there
    const std::string game = folder.Path().string();
    TTempDir work("e2e-shots");
    {
        const fs::path shots = fs::path(work / "new") / "shots";
        TGameProcess run(game, work, {"--headless", "--autoplay", "--dir", game, "--seed", "3", "--shots", "new/shots"});
        EXPECT_TRUE(WaitFor([&] { return HasPicture(shots); }, 60000)) << run.Output();
    }
    std::ofstream(work / "taken") << "a file where the folder would go";
    TGameProcess refused(game, work, {"--headless", "--autoplay", "--dir", game, "--shots", "taken/shots"});
    EXPECT_EQ(refused.WaitExit(10000), 2);
    EXPECT_NE(refused.Output().find("cannot make the screenshot folder taken/shots"), std::string::npos)
        << refused.Output();
}

}  // namespace
}  // namespace tortivane::test
