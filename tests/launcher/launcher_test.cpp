// The launcher finds the game beside itself whatever the working directory.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "TestSupport.h"

namespace tortivane::test {
namespace {

// Gives the launcher's exit code, or -1 if the shell did not end normally. If cd fails, the
// launcher is not started and the shell's error code comes back. The quotes keep paths with blanks
// whole.
int RunLauncherFrom(const fs::path& launcher, const fs::path& workingDir) {
    const std::string command = "cd '" + workingDir.string() + "' && '" + launcher.string() + "' >/dev/null 2>&1";
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(LauncherTest, StartsTheGameBesideItselfInItsOwnFolder) {
    TTempDir folder("launcher");
    TTempDir elsewhere("elsewhere");
    const fs::path launcher = folder.Path() / "launcher";
    // A copy in a fresh folder, so that what lies beside the launcher is under the test's control.
    fs::copy_file(TORT_LAUNCHER, launcher);
    // A stand-in game that records the folder it was started in.
    WriteText(folder.Path() / "game", "#!/bin/sh\npwd > \"$(dirname \"$0\")/started\"\n");
    // The script must be executable to be started as the game.
    fs::permissions(folder.Path() / "game", fs::perms::owner_all);

    EXPECT_EQ(RunLauncherFrom(launcher, elsewhere.Path()), 0);
    const fs::path marker = folder.Path() / "started";
    // The launcher may end before the game has written its marker, so this waits up to 200 x 10
    // ms, two seconds, and stops as soon as there is text.
    for (int i = 0; i < 200 && ReadText(marker).empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Canonical, because pwd may print the real path where the temporary folder is reached through
    // a link. The line break is pwd's own.
    EXPECT_EQ(ReadText(marker), fs::canonical(folder.Path()).string() + "\n");
}

TEST(LauncherTest, EndsSilentlyWithoutTheGame) {
    TTempDir folder("launcher");
    const fs::path launcher = folder.Path() / "launcher";
    fs::copy_file(TORT_LAUNCHER, launcher);
    EXPECT_EQ(RunLauncherFrom(launcher, fs::temp_directory_path()), 0);
    // One entry, the launcher's copy itself: it left no file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace tortivane::test
