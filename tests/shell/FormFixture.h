// A headless main window of the whole game (its composition included) on a virtual
// clock, started in a game folder.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "game/GameComposition.h"
#include "shell/Form1.h"
#include "shell/util/PathResolver.h"
#include "shell/input/VirtualKeys.h"
#include "shell/platform/Platform.h"
#include "TestSupport.h"

namespace tortivane::test {

// The virtual clock, or one that lets the loader thread run beside the frames instead of
// being waited for at once (`live`), for the tests of the loader against rendering.
class TTestClock : public TVirtualClock {
public:
    using TVirtualClock::operator=;
    bool live = false;
    bool IsVirtual() const override { return !live; }
};

class FormFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { PlatformInit(true); }

    void TearDown() override {
        form_.reset();
        SetGameFolder("");
    }

    // `options` beyond a headless, seeded run (a start in a window, say).
    void Start(const std::string& folder = BuiltGameFolder(), TStartOptions options = {}) {
        SetGameFolder(folder);
        options.headless = true;
        options.seeded = true;
        options.seed = 7;
        form_ = std::make_unique<TForm1>(clock_, options, GameComposition());
        form_->packageFolder = "";
        ASSERT_TRUE(form_->FormCreate());
    }

    void Frames(int count) {
        for (int i = 0; i < count && !form_->Terminated(); ++i) {
            clock_.Advance(10);
            form_->ProcessTimers(true);
        }
    }

    // Runs frames until the state is reached; false after `maxFrames`.
    bool RunUntil(uint8_t state, int maxFrames = 6000) {
        for (int i = 0; i < maxFrames && !form_->Terminated(); ++i) {
            if (form_->ScreenState == state) return true;
            Frames(1);
        }
        return form_->ScreenState == state;
    }

    TForm1& Form() { return *form_; }
    TTestClock clock_;
    std::unique_ptr<TForm1> form_;
};

}  // namespace tortivane::test
