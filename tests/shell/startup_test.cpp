// Start-up: splash, preloading on the loader thread, and the first screen.
#include "FormFixture.h"

namespace tortivane::test {
namespace {

using StartupTest = FormFixture;

uint32_t CentrePixel(TForm1& form) {
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    if (!form.Device.ReadPresentedPixels(pixels, w, h) || pixels.empty()) return 0;
    return pixels[size_t(h / 2) * size_t(w) + size_t(w / 2)] & 0x00FFFFFF;
}

TEST_F(StartupTest, SplashStaysBlackThenShowsThePictureThenPreloadsIntoTheFirstScreen) {
    Start();
    EXPECT_EQ(Form().ScreenState, ssSplash);
    EXPECT_EQ(Form().Sound.CurrentTrack(), 1);
    Frames(140);
    EXPECT_EQ(CentrePixel(Form()), 0u) << "the splash stays black for its delay";
    EXPECT_EQ(Form().SplashDelay, 0);
    Frames(1);
    EXPECT_EQ(Form().SplashDelay, -1);
    Frames(120);  // fade-in over, picture fully on show
    EXPECT_FALSE(Form().Fade.fadeIn);
    EXPECT_NE(CentrePixel(Form()), 0u);

    ASSERT_TRUE(RunUntil(ssPreloading, 1000));
    // The state changed inside the splash's update; preloading's own update runs from the
    // next tick on, so the second stage starts only then.
    EXPECT_EQ(Form().LoaderStage, "preloading1");
    Frames(1);
    EXPECT_EQ(Form().LoaderStage, "preloading2");

    ASSERT_TRUE(RunUntil(ssEnterName, 200));  // no player yet
    EXPECT_TRUE(Form().PreloadingFinished);
    const TGuiControl* mainMenu = Form().GuiBase.FindControl("scr_mainmenu");
    ASSERT_NE(mainMenu, nullptr);
    EXPECT_FALSE(mainMenu->Visible);
    EXPECT_EQ(Form().BaseImageCount, Form().Images.Count());
    EXPECT_EQ(Form().Images.Find("splash"), nullptr) << "data1.fgg's pictures leave at the end of preloading";
    EXPECT_NE(Form().Images.Find("back_menu"), nullptr);
    EXPECT_GE(Form().Fonts.Count(), 17);
    EXPECT_NE(Form().Fonts.Find("sharetext"), nullptr);
    ASSERT_NE(Form().CursorSprite, nullptr);
    EXPECT_EQ(Form().CursorSprite->Name(), "cursor");
    EXPECT_EQ(Form().AmbientTimer, 6);
    // After a load the frame cap returns to 100 rather than being lifted.
    EXPECT_EQ(Form().Timer.MaxFps(), 100);
}

TEST_F(StartupTest, FrameDeltaIsClampedAfterAStall) {
    Start();
    Frames(3);
    EXPECT_FLOAT_EQ(Form().Delta, 0.01f);
    clock_.Advance(5000);
    Frames(1);
    EXPECT_FLOAT_EQ(Form().Delta, 0.1f);
}

TEST_F(StartupTest, KeyPressedAndReleasedBetweenTicksIsSeenByTheNextTick) {
    Start();
    Frames(2);
    Form().OnKeyDown(VK_ESCAPE);
    Form().OnKeyUp(VK_ESCAPE);
    EXPECT_EQ(Form().KeyHeld[VK_ESCAPE], 0);
    EXPECT_EQ(Form().KeyReleased[VK_ESCAPE], 1);
    clock_.Advance(1);
    Form().ProcessTimers(false);  // not yet due: no tick, the flag waits
    EXPECT_EQ(Form().KeyReleased[VK_ESCAPE], 1);
    Frames(1);
    EXPECT_EQ(Form().KeyReleased[VK_ESCAPE], 0);
}

TEST_F(StartupTest, SeededRunsRepeatExactly) {
    std::vector<std::string> trace[2];
    for (auto& run : trace) {
        clock_ = TVirtualClock{};
        Start();
        for (int i = 0; i < 700 && Form().ScreenState != ssEnterName; ++i) {
            Frames(1);
            run.push_back(std::to_string(Form().ScreenState) + "/" + std::to_string(Form().Images.Count()) + "/" +
                          std::to_string(Form().Fade.timer));
        }
        form_.reset();
    }
    ASSERT_EQ(trace[0].size(), trace[1].size());
    for (size_t i = 0; i < trace[0].size(); ++i) ASSERT_EQ(trace[0][i], trace[1][i]) << "frame " << i;
}

}  // namespace
}  // namespace tortivane::test
