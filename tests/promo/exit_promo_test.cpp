// The exit promo screen in the running game: the countdown on Timer1, what the frame
// shows, the clicks, and the final close.
#include "../shell/FormFixture.h"
#include "PromoTestSupport.h"
#include "promo/ShareScreen.h"

namespace tortivane::test {
namespace {

constexpr const char* Companion = "fscommand\\wgame.exe target=\"_blank\"";

// Each test runs the form from its own copy of the game folder, so a test may delete promo files
// without touching the built one.
class ExitPromoTest : public FormFixture {
protected:
    // A copy of the built game folder with the small promo folder, run to its first screen.
    void StartWithPromo(int seconds, bool companion = false) {
        CopyGameFolder(game_.Path());
        // This must follow the copy: WritePromoFolder removes the copied wdata first, so no
        // picture of the built game's own promo is left among the small ones.
        WritePromoFolder(game_.Path(), seconds);
        WriteText(game_.Path() / "play.url", "[InternetShortcut]\r\nURL=https://www.tortivane.example/play\r\n");
        // With this file in place the last test expects the Companion string to be opened ahead of
        // play.url.
        if (companion) WriteText(game_.Path() / "data" / "game_settings.ini", "0\n1\n0\n");
        Start(game_.Path().string());
        Form().MouseX = 10;  // the cursor away from the buttons
        Form().MouseY = 590;
        // ASSERT_TRUE needs a function that returns void, so this helper has to stay void.
        ASSERT_TRUE(RunUntil(ssEnterName));
    }

    // Jumps straight to the promo state. The one frame matters to the 0 s test, which clicks the
    // exit button right after this call.
    void EnterPromo() {
        Form().ChangeState(ssExitPromo);
        Frames(1);
    }

    void ReleaseKey(uint8_t key) {
        Form().OnKeyDown(key);
        Form().OnKeyUp(key);
        Frames(1);
    }

    // Reads one pixel of the presented frame, stored row by row: with a width of 800, (103, 103)
    // is index 103 * 800 + 103 = 82503. An empty read gives 0, which matches none of the promo
    // colours because they all have alpha 0xFF.
    uint32_t Pixel(int x, int y) {
        std::vector<uint32_t> pixels;
        int w = 0, h = 0;
        EXPECT_TRUE(Form().Device.ReadPresentedPixels(pixels, w, h));
        return pixels.empty() ? 0 : pixels[size_t(y) * size_t(w) + size_t(x)];
    }

    TTempDir game_{"exit-promo"};
};

TEST_F(ExitPromoTest, CountsFiveToOneAndClosesOnlyWhenTheCountdownHasRunOut) {
    StartWithPromo(5);
    EnterPromo();
    ASSERT_EQ(Form().ScreenState, ssExitPromo);
    std::vector<int> shown{Form().ShareScreen->SecondsShown()};
    // The limit of 600 frames makes a stuck countdown fail the test instead of hanging it. Only
    // changes of the shown number are stored, and the frame that reaches 0 still adds its 0 before
    // the loop ends.
    for (int frame = 0; frame < 600 && Form().ShareScreen->Countdown > 0; ++frame) {
        Frames(1);
        if (shown.back() != Form().ShareScreen->SecondsShown()) shown.push_back(Form().ShareScreen->SecondsShown());
        if (frame == 200) {
            ReleaseKey(VK_ESCAPE);
            EXPECT_FALSE(Form().Terminated()) << "Escape waits for the countdown";
            Form().OnMouseDown(TMouseButton::Left, promo::ExitX + 5, promo::ExitY + 5);
            EXPECT_FALSE(Form().Terminated()) << "so does the exit button";
        }
    }
    EXPECT_EQ(shown, (std::vector<int>{5, 4, 3, 2, 1, 0}));
    // The loop stops as soon as the count is 0, so one more frame is drawn at 0 before the exit
    // button is checked.
    Frames(1);
    EXPECT_TRUE(Form().ShareScreen->Buttons.back().Enabled);
    // Still empty, so the early Escape and the early click at frame 200 opened nothing either.
    EXPECT_TRUE(Form().ShellOpened.empty());

    ReleaseKey(VK_ESCAPE);
    EXPECT_TRUE(Form().Terminated());
    EXPECT_EQ(Form().ShellOpened, std::vector<std::string>{"play.url"});
}

TEST_F(ExitPromoTest, TheFrameShowsEachPictureAtItsPlaceAndTheNormalSize) {
    using namespace promo;
    StartWithPromo(1);
    EnterPromo();
    Frames(2);
    EXPECT_EQ(Pixel(LinkX + 3, LinkY + 3), LinkNormal);
    EXPECT_EQ(Pixel(LinkX + LinkW - 3, LinkY + LinkH - 3), LinkNormal) << "stretched to the button's size";
    // x = 304 is right of the normal picture (100 to 300) but inside the hovered one (110 to 310),
    // so this also shows that the hovered picture is not drawn yet.
    EXPECT_EQ(Pixel(LinkX + LinkW + 4, LinkY + 3), Background);
    EXPECT_EQ(Pixel(ExitWaitX + 3, ExitWaitY + 3), ExitWaiting) << "waiting, at the waiting picture's place";
    // The configuration gives the waiting picture a size of 1 x 1, yet (697, 527) is covered: the
    // size comes from the normal rectangle, 160 x 60.
    EXPECT_EQ(Pixel(ExitWaitX + ExitW - 3, ExitWaitY + ExitH - 3), ExitWaiting) << "and the normal size";
    EXPECT_EQ(Pixel(ExitX + ExitW - 3, ExitY + ExitH - 3), Background);

    Form().OnMouseMove(LinkX + LinkW - 20, LinkY + LinkH - 10);
    Frames(2);
    // y = 93 lies above the normal picture's top edge at 100, so only the hovered picture can
    // colour this point.
    EXPECT_EQ(Pixel(LinkHoverX + 3, LinkHoverY + 3), LinkHovered) << "hovered, at the hovered picture's place";
    EXPECT_EQ(Pixel(LinkX + 3, LinkY + LinkH / 2), Background) << "and not over the normal one";

    Frames(100);
    EXPECT_EQ(Pixel(ExitX + 3, ExitY + 3), ExitNormal) << "the countdown is over";
    Form().OnMouseMove(ExitX + ExitW - 20, ExitY + ExitH - 10);
    Frames(2);
    EXPECT_EQ(Pixel(ExitX + 3, ExitY + 3), ExitHovered);
}

TEST_F(ExitPromoTest, ALeftPressClicksTheButtonsUnderTheCursor) {
    using namespace promo;
    StartWithPromo(0);
    EnterPromo();
    Form().OnMouseDown(TMouseButton::Right, LinkX + 5, LinkY + 5);
    EXPECT_TRUE(Form().ShellOpened.empty()) << "only the left button clicks";
    // The point (300, 200) is the far corner itself: the right and bottom borders belong to the
    // button.
    Form().OnMouseDown(TMouseButton::Left, LinkX + LinkW, LinkY + LinkH);
    EXPECT_EQ(Form().ShellOpened, std::vector<std::string>{"wdata\\target.url"});

    fs::remove(game_.Path() / "wdata" / "target.url");
    Form().OnMouseDown(TMouseButton::Left, LinkX + 5, LinkY + 5);
    EXPECT_EQ(Form().ShellOpened.size(), 1u) << "a target deleted since does nothing";
    EXPECT_FALSE(Form().Terminated());

    Form().OnMouseDown(TMouseButton::Left, ExitX + 5, ExitY + 5);
    EXPECT_TRUE(Form().Terminated());
    EXPECT_EQ(Form().ShellOpened, (std::vector<std::string>{"wdata\\target.url", "play.url"}));
}

TEST_F(ExitPromoTest, WithoutAValidScreenLeavingClosesAtOnce) {
    for (const bool companion : {false, true}) {
        SCOPED_TRACE(companion ? "with the companion program" : "without it");
        StartWithPromo(5, companion);
        fs::remove(game_.Path() / "wdata" / "exit.tga");
        // The promo was loaded with all its files, so it is loaded again after the deletion to
        // make the screen invalid.
        Form().ShareScreen->LoadPromo(Form().Fonts);
        Form().ChangeState(ssExitPromo);
        // No frame runs between the state change and this check, so ChangeState itself has to
        // close the form.
        EXPECT_TRUE(Form().Terminated());
        EXPECT_EQ(Form().ScreenState, ssExitPromo);
        const std::vector<std::string> expected =
            companion ? std::vector<std::string>{Companion, "play.url"} : std::vector<std::string>{"play.url"};
        EXPECT_EQ(Form().ShellOpened, expected);
        // Drops this round's form before the next round copies the game folder again.
        form_.reset();
    }
}

}  // namespace
}  // namespace tortivane::test
