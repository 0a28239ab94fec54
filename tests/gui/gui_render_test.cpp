// Drawing on the headless renderer: the button's glyph and shadow placement with plain
// coloured pictures, then the gallery screen of the built game folder at a few telling
// points. Set TORT_GALLERY_PNG to a path to keep a screenshot of the gallery.
#include <gtest/gtest.h>

#include <cstdlib>

#include "GuiTestSupport.h"
#include "TestSupport.h"
#include "gui/GuiButton.h"
#include "shell/formats/Archive.h"
#include "shell/util/PathResolver.h"
#include "shell/platform/Device.h"
#include "shell/platform/Platform.h"

namespace tortivane::test {
namespace {

// Shift 16 picks red, 8 green and 0 blue, so 0x9B0000 gives 155 at shift 16; the mask drops
// whatever lies above the chosen byte.
int Channel(uint32_t color, int shift) { return int((color >> shift) & 0xFF); }

// The sum of the three channel differences, from 0 for equal colours to 765 for black against
// white. Alpha takes no part. 0xFF0000 and 0xE60000 are 25 apart.
int Distance(uint32_t a, uint32_t b) {
    return std::abs(Channel(a, 16) - Channel(b, 16)) + std::abs(Channel(a, 8) - Channel(b, 8)) +
           std::abs(Channel(a, 0) - Channel(b, 0));
}

class GuiRenderTest : public ::testing::Test {
protected:
    // Runs once, ahead of the first test of the suite, so the platform is up before any SetUp
    // initializes a device.
    static void SetUpTestSuite() { PlatformInit(true); }

    void SetUp() override {
        device.headless = true;
        ASSERT_TRUE(device.Initialize());
        device.Canvas().antialias = false;
        gui.SetCanvas(&device.Canvas());
        gui.SetImages(&images);
        gui.SetFonts(&fonts);
        // Frame does not call the GUI itself; this callback is what draws the controls when the
        // device renders.
        device.onRender = [this] { gui.DrawAll(); };
    }
    // Pictures and fonts are released while the device still exists. The game folder is set
    // through a free function, so the gallery test's choice would otherwise outlast this fixture.
    void TearDown() override {
        images.Clear();
        fonts.Clear();
        device.Finalize();
        SetGameFolder("");
    }

    // Draws, presents and reads back one frame; a change to a control shows in Pixel after the
    // next call. A failed ASSERT here leaves this helper, not the test that called it.
    void Frame() {
        device.Render(0xFF000000);
        device.Present();
        int w = 0, h = 0;
        ASSERT_TRUE(device.ReadPresentedPixels(pixels, w, h));
        // Pixel takes 800 as the row length, so another width would make it read the wrong points.
        ASSERT_EQ(w, 800);
    }
    // Rows lie one after another: (10, 10) is entry 8010. The mask removes alpha, so expected
    // colours are written as plain RGB. Coordinates are not range checked.
    uint32_t Pixel(int x, int y) const { return pixels[size_t(y) * 800 + size_t(x)] & 0xFFFFFF; }
    // Pixels of a rectangle within `tolerance` of a colour.
    int CountNear(const TGuiRect& r, uint32_t color, int tolerance) const {
        int count = 0;
        // Right and bottom are exclusive here. Each comparison adds 1 when it holds and 0 when it
        // does not.
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) count += Distance(Pixel(x, y), color) <= tolerance;
        return count;
    }

    TAsphyreDevice device;
    TAsphyreImages images;
    TAsphyreFonts fonts;
    TGuiBase gui;
    std::vector<uint32_t> pixels;
};

TEST_F(GuiRenderTest, AGlyphsShadowLiesThreePixelsOffAndPressingMovesThemApart) {
    fonts.Add(FixedFont());
    // The fillers take places 0 to 20, which puts the next two pictures at 21 and 22.
    for (int i = 0; i < 21; ++i) images.Add(SolidImage("filler", 1, 1, 0));
    images.Add(SolidImage("glyph", 8, 8, 0xFFFF0000));   // 21
    images.Add(SolidImage("shadow", 8, 8, 0xFF0000FF));  // 22, the shadow of 21
    auto* button = CreateGuiControl<TGuiButton>(&gui.Root());
    button->Caption.clear();
    button->ImageIndex = 21;
    button->SetBound(0, 10);
    button->SetBound(1, 10);
    // 33 is the 30 of the picture plus 3 for the shadow's offset: at rest the glyph covers 10 to
    // 39 and the shadow 13 to 42.
    button->SetBound(2, 33);
    button->SetBound(3, 33);  // pictures go into 30 x 30

    struct TCase {
        const char* look;
        bool pressed, enabled, dim;
        std::vector<std::pair<TGuiPoint, uint32_t>> expected;
    };
    // At rest (12, 41) is still background, as the shadow begins at 13. Pressed, the glyph starts
    // at 11 and the shadow ends at 41, so each has moved by one pixel. Dimming by 100 takes 255 to
    // 155, which is 0x9B, in glyph and shadow alike. Disabled, the glyph drops to 0xE6 and the
    // shadow is gone.
    const TCase cases[] = {
        {"normal", false, true, false, {{{10, 10}, 0xFF0000}, {{39, 39}, 0xFF0000}, {{41, 41}, 0x0000FF}, {{12, 41}, 0}}},
        {"pressed", true, true, false, {{{10, 10}, 0}, {{11, 11}, 0xFF0000}, {{41, 41}, 0x0000FF}, {{42, 42}, 0}}},
        {"dimmed by 100", false, true, true, {{{20, 20}, 0x9B0000}, {{41, 41}, 0x00009B}}},
        {"disabled", false, false, false, {{{20, 20}, 0xE60000}, {{41, 41}, 0}}},
    };
    for (const TCase& c : cases) {
        // One button serves all the cases, so each sets every flag again; otherwise the state of
        // the case before would carry over.
        button->Pressed = c.pressed;
        button->SetEnabled(c.enabled);
        button->DimSwitch = c.dim;
        button->DimAmount = 100;
        Frame();
        for (const auto& [point, color] : c.expected)
            EXPECT_LE(Distance(Pixel(point.X, point.Y), color), 3)
                << c.look << " at " << point.X << "," << point.Y << ": " << std::hex << Pixel(point.X, point.Y);
    }
}

TEST_F(GuiRenderTest, TheGalleryDrawsItsControlsInTheirLooks) {
    // Must come first, since the archive and screen paths below are relative to the game folder.
    SetGameFolder(BuiltGameFolder());
    TASDb archive;
    archive.SetFileName(ResolveGamePath("Data\\data.fgg"));
    ASSERT_TRUE(archive.Open());
    ASSERT_TRUE(images.LoadFromArchive(archive));
    ASSERT_TRUE(fonts.LoadFromArchive(archive));
    ASSERT_TRUE(gui.LoadFromFile("Data\\gfx.fgg"));
    for (const char* form : {"scr_gallery_lists", "scr_gallery_inputs", "scr_gallery_buttons"}) {
        gui.FindControl(form)->SetVisible(true);
        // Each form goes in front of those before it, so the buttons form ends up foremost.
        gui.FindControl(form)->BringToFront();
    }
    Frame();
    // Taken before the pointer and the focus change anything, so the picture shows the controls at
    // rest.
    if (const char* path = std::getenv("TORT_GALLERY_PNG")) device.SaveScreenshot(path);

    // The candy button's shadow shows beyond the glyph's right edge, three pixels out.
    const int shadowed = Pixel(193, 66), beside = Pixel(197, 66);
    const auto brightness = [](uint32_t c) { return Channel(c, 16) + Channel(c, 8) + Channel(c, 0); };
    // More than 45 darker over three channels is about 15 in each. Comparing with a neighbouring
    // pixel avoids fixing the background's exact colour.
    EXPECT_LT(brightness(shadowed) + 45, brightness(beside)) << std::hex << shadowed << " " << beside;

    // A caption turns olive under the pointer.
    TGuiControl* plain = gui.FindControl("b_gallery_plain");
    ASSERT_NE(plain, nullptr);
    const TGuiRect r = plain->AbsoluteRect();
    // Both colours are counted before and after the move, which shows that one replaces the other
    // and is not just added to it.
    EXPECT_GT(CountNear(r, 0x3D1B84, 40), 20);
    EXPECT_EQ(CountNear(r, 0x59680A, 40), 0);
    // The middle of the control is surely inside it. The hover look reaches the pixels with the
    // Frame that follows.
    gui.MouseMove(0, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    Frame();
    EXPECT_GT(CountNear(r, 0x59680A, 40), 20);
    EXPECT_EQ(CountNear(r, 0x3D1B84, 40), 0);

    // Only the focused window's caption bar takes its active fill.
    TGuiControl* inputs = gui.FindControl("scr_gallery_inputs");
    const TGuiRect bar = inputs->AbsoluteRect();
    const uint32_t before = Pixel(bar.Left + 2, bar.Top + 2);
    EXPECT_LE(Distance(before, 0xF3E7E4), 48) << std::hex << before;
    // The unfocused tint 0xF3E7E4 is 12 + 24 + 27 = 63 away from white, so a pixel can be within
    // 48 of the tint and still more than 48 from white. Together the two checks rule out the
    // active fill.
    EXPECT_GT(Distance(before, 0xFFFFFF), 48) << std::hex << before;
    inputs->SetFocus();
    Frame();
    const uint32_t after = Pixel(bar.Left + 2, bar.Top + 2);
    EXPECT_LE(Distance(after, 0xFFFFFF), 24) << std::hex << after;
}

}  // namespace
}  // namespace tortivane::test
