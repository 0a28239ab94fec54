// The whole game headless in a private copy of the built game folder, driven in the test's
// own process by test driver commands, so that a test can look inside the window between
// them (its sprites, its puzzle, the frame it presented).
#pragma once

#include <string>
#include <vector>

#include "shell/FormFixture.h"
#include "shell/driver/TestDriver.h"

namespace tortivane::test {

class ScriptedFormFixture : public FormFixture {
protected:
    void SetUp() override {
        fs::copy(BuiltGameFolder(), dir_.Path(), fs::copy_options::recursive);
        Start(dir_.Path().string());
    }

    // Runs driver commands, one a line, as `--script` does.
    void Script(const std::string& text) {
        std::vector<TScriptCommand> commands;
        std::string error;
        ASSERT_TRUE(ParseScript(text, commands, error)) << error;
        TScriptRunner runner(Form(), clock_, dir_.Path().string());
        ASSERT_EQ(runner.Run(commands), srPassed) << runner.Message();
    }

    // The frame the next update presents, 800 x 600 pixels 0xAARRGGBB.
    std::vector<uint32_t> NextFrame() {
        Frames(1);
        std::vector<uint32_t> pixels;
        int w = 0, h = 0;
        EXPECT_TRUE(Form().Device.ReadPresentedPixels(pixels, w, h));
        EXPECT_EQ(w, 800);
        return pixels;
    }

    // A new player in the first scene of level 1, its first hint answered.
    static constexpr const char* FirstScene =
        "until ssEnterName 30\nframes 60\ntype Mia\nkey Enter\nuntil ssMainMenu 5\nhook start-level 0 0\n"
        "until ssLevel 10\nuntil ssLevelHint 5\nuntil-field narrator.motion 2 5\nkey Space\nuntil ssLevel 5\n";

private:
    TTempDir dir_{"scripted"};
};

}  // namespace tortivane::test
