// The source rules of tools/check_layers.sh: the tree keeps them, and each kind of break
// is caught and named.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>

#include "TestSupport.h"

namespace tortivane::test {
namespace {

// The status of -1 stands for a run that never exited normally, so it matches neither the 0 nor
// the 1 that the tests expect.
struct TCheck {
    int status = -1;
    std::string output;
};

// Runs the script on the tree at `root` through the shell and returns its exit code with all it
// printed. Standard output and errors go to one log, which is read back while the temporary folder
// `out` still exists. The single quotes keep paths with spaces in one piece.
TCheck CheckLayers(const fs::path& root) {
    TTempDir out("layers-out");
    const std::string command =
        "bash '" + std::string(TORT_SOURCE_DIR) + "/tools/check_layers.sh' '" + root.string() + "' >'" + (out / "log") + "' 2>&1";
    const int raw = std::system(command.c_str());
    // std::system returns a packed wait status, not the exit code: on Linux an exit with 1 arrives
    // as 256. WEXITSTATUS means something only after a normal exit, hence the check before it.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadText(out / "log")};
}

TEST(SourceLayers, TheTreeKeepsTheRules) {
    const TCheck check = CheckLayers(TORT_SOURCE_DIR);
    EXPECT_EQ(check.status, 0) << check.output;
}

TEST(SourceLayers, EachBreakIsCaughtAndNamed) {
    struct TCase {
        const char* file;
        const char* text;
        const char* named;  // empty: allowed
    };
    const TCase cases[] = {
        {"shell/Form1.cpp", "#include \"screens/MainMenu.h\"\n", "shell/Form1.cpp:1"},
        {"shell/platform/Device.cpp", "#  include \"promo/ExitPromo.h\"\n", "shell/platform/Device.cpp:1"},
        {"shell/states/Preloading.cpp", "#include \"../play/GameClasses.h\"\n", "shell/states/Preloading.cpp:1"},
        // Inside shell/: a folder reaches only the folders below it.
        {"shell/save/Config.cpp", "#include \"shell/Form1.h\"\n", "shell/save/Config.cpp:1"},
        {"shell/Timers.h", "#include \"shell/driver/Json.h\"\n", "shell/Timers.h:1"},
        {"shell/formats/Archive.cpp", "#include \"shell/platform/Images.h\"\n", "shell/formats/Archive.cpp:1"},
        {"shell/util/FileBytes.cpp", "#include \"shell/formats/Md5.h\"\n", "shell/util/FileBytes.cpp:1"},
        {"gui/GuiBase.h", "#include \"shell/states/Console.h\"\n", "gui/GuiBase.h:1"},
        {"shell/newfolder/Thing.cpp", "#include \"shell/util/FileBytes.h\"\n", "shell/newfolder/Thing.cpp:1"},
        {"shell/driver/StateDump.cpp",
         "#include \"shell/Form1.h\"\n#include \"shell/save/Config.h\"\n#include \"gui/GuiLabel.h\"\n#include \"shell/driver/Json.h\"\n", ""},
        {"shell/audio/Sound.cpp", "#include \"shell/save/Settings.h\"\n#include \"shell/platform/Audio.h\"\n", ""},
        {"shell/Form1.h", "#include \"gui/GuiBase.h\"\n#include \"particles/XParticles.h\"\n#include \"shell/Clock.h\"\n", ""},
        {"screens/MainMenu.cpp", "#include \"shell/Form1.h\"\n#include \"play/GameClasses.h\"\n", ""},
        {"gui/GuiBase.cpp", "#include <SDL.h>\n", "gui/GuiBase.cpp:1"},
        {"shell/platform/Canvas.cpp", "#include <SDL.h>\n", ""},
        {"play/Scene.cpp", "int pick = rand() % 6;\n", "play/Scene.cpp:1"},
        {"cookschool/Board.cpp", "#include <random>\nstd::mt19937 engine;\n", "cookschool/Board.cpp:1"},
        {"play/Map.cpp", "int pick = form.Random.Next(6);\n", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.file);
        // A new tree for each case holds just the one file, so a break from an earlier case cannot
        // colour the result.
        TTempDir tree("layers");
        fs::create_directories((tree.Path() / c.file).parent_path());
        WriteText(tree.Path() / c.file, c.text);
        const TCheck check = CheckLayers(tree.Path());
        if (*c.named == '\0') {
            EXPECT_EQ(check.status, 0) << check.output;
        } else {
            // Exactly 1, not just any failure: bash itself exits with 127 when it cannot find the
            // script.
            EXPECT_EQ(check.status, 1) << check.output;
            EXPECT_NE(check.output.find(c.named), std::string::npos) << check.output;
        }
    }
}

}  // namespace
}  // namespace tortivane::test
