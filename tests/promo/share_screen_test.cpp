// The promo screen object: picture files by extension, loading a small promo folder,
// the countdown font's scale, hover and the countdown.
#include <gtest/gtest.h>

#include <memory>

#include "PromoTestSupport.h"
#include "promo/ShareScreen.h"
#include "shell/util/PathResolver.h"
#include "shell/platform/Canvas.h"
#include "shell/platform/Fonts.h"

namespace tortivane {
namespace {

using namespace test;

// Case does not matter and only the last extension counts, so "a.png.txt" is no PNG. A name
// without a dot, even "png", falls back to Bitmap like any unknown extension.
TEST(PromoPictures, TheExtensionChoosesTheDecoder) {
    const std::pair<const char*, TPictureFormat> cases[] = {
        {"wdata\\a.tga", TPictureFormat::Targa},  {"a.TGA", TPictureFormat::Targa},
        {"a.jpg", TPictureFormat::Jpeg},          {"a.JPEG", TPictureFormat::Jpeg},
        {"a.png", TPictureFormat::Png},           {"a.bmp", TPictureFormat::Bitmap},
        {"a.gif", TPictureFormat::Bitmap},        {"png", TPictureFormat::Bitmap},
        {"a.png.txt", TPictureFormat::Bitmap},    {"", TPictureFormat::Bitmap},
    };
    for (const auto& [name, format] : cases) EXPECT_EQ(PromoPictureFormat(name), format) << name;
}

TEST(PromoPictures, EachDecoderReadsRowsTopDownWithTheirAlpha) {
    TTempDir dir("promo-pictures");
    // Width and height differ so that swapped sides show, and the half-transparent colour tells
    // whether alpha survives.
    const TTestPicture picture{3, 2, 0x80102030, 0xFFA0B0C0};
    struct TCase {
        const char* file;
        std::vector<uint8_t> bytes;
        TPictureFormat format;
        bool keepsAlpha;
    };
    const TCase cases[] = {
        {"p.tga", TargaBytes(picture), TPictureFormat::Targa, true},
        {"p.bmp", BitmapBytes(picture), TPictureFormat::Bitmap, false},
        {"p.png", PngBytes(picture), TPictureFormat::Png, true},
    };
    for (const TCase& c : cases) {
        WriteBytes(dir.Path() / c.file, c.bytes);
        TImageData data;
        ASSERT_TRUE(LoadPictureFile(dir / c.file, c.format, data)) << c.file;
        EXPECT_EQ(data.textureWidth, 3) << c.file;
        EXPECT_EQ(data.textureHeight, 2) << c.file;
        EXPECT_EQ(data.PatternRect(0), (TRect{0, 0, 3, 2})) << c.file;
        ASSERT_EQ(data.textures.size(), 1u);
        // The Targa and the bitmap store the bottom row first. A reader that kept that order would
        // put this pixel at index 3, the start of the second row.
        EXPECT_EQ(data.textures[0][0], 0xFFA0B0C0u) << c.file << ": the top left pixel";
        const uint32_t expected = c.keepsAlpha ? 0x80102030u : 0xFF102030u;
        // Index 5 is row 1, column 2: 1 * 3 + 2. The 24-bit bitmap has no alpha to give back, so
        // 0x80 becomes 0xFF there.
        EXPECT_EQ(data.textures[0][5], expected) << c.file << ": the bottom right pixel";
    }
}

TEST(PromoPictures, AFileIsReadOnlyAsTheFormatItIsAskedFor) {
    TTempDir dir("promo-pictures");
    // The picture is a good 2 x 2 PNG, so the load can fail only because a bitmap was asked for.
    WriteBytes(dir.Path() / "png-inside.bmp", PngBytes({}));
    WriteBytes(dir.Path() / "broken.png", {0x89, 'P', 'N', 'G', 1, 2, 3});
    // One pixel over the limit in width and 1 high: a well-formed file that is refused for its
    // side alone.
    WriteBytes(dir.Path() / "wide.png", PngBytes({MaxPictureFileSide + 1, 1}));
    TImageData data;
    EXPECT_FALSE(LoadPictureFile(dir / "png-inside.bmp", TPictureFormat::Bitmap, data));
    EXPECT_FALSE(LoadPictureFile(dir / "broken.png", TPictureFormat::Png, data));
    EXPECT_FALSE(LoadPictureFile(dir / "wide.png", TPictureFormat::Png, data));
    EXPECT_FALSE(LoadPictureFile(dir / "missing.png", TPictureFormat::Png, data));
}

// "A" is 9 pixels wide with a spacing of 1: the width of "A" is 10.
std::unique_ptr<TAsphyreFont> ShareTextFont() {
    TFontData font;
    font.firstChar = 'A';
    font.spacing = 1;
    // A single glyph is enough, because the scale is worked out from the width of "A". The image
    // below is 12 x 12, hence the 144 pixels.
    font.glyphs = {{9, 12}};
    TImageData& image = font.image;
    image.patternWidth = image.visibleWidth = image.textureWidth = 12;
    image.patternHeight = image.visibleHeight = image.textureHeight = 12;
    image.patternCount = 1;
    image.textures = {std::vector<uint32_t>(144, 0xFFFFFFFF)};
    return std::make_unique<TAsphyreFont>("ShareText", font);
}

// The game folder is a temporary one, still empty after SetUp: each test writes its promo folder
// before it loads the screen.
class ShareScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetGameFolder(dir_.Path().string());
        fonts_.Add(ShareTextFont());
    }
    void TearDown() override { SetGameFolder(""); }

    TTempDir dir_{"promo-screen"};
    TAsphyreFonts fonts_;
    TShareScreen screen_;
};

TEST_F(ShareScreenTest, LoadsTheFolderItsConfigurationNames) {
    WritePromoFolder(dir_.Path(), 5);
    screen_.LoadPromo(fonts_);
    ASSERT_TRUE(screen_.Valid);
    EXPECT_EQ(screen_.ButtonCount, 2);
    ASSERT_EQ(screen_.Buttons.size(), 2u);
    ASSERT_NE(screen_.Background, nullptr);
    EXPECT_EQ(screen_.Background->PatternWidth(), 800);
    // Each picture of the promo folder has its own colour, so one pixel tells which file ended up
    // in which place.
    EXPECT_EQ(screen_.Background->Data().textures[0][0], promo::Background);

    const TButton_2& link = screen_.Buttons[0];
    EXPECT_FALSE(link.IsExit());
    // A link button carries its target file as its name, while the exit button has a fixed one.
    EXPECT_EQ(link.Name, "wdata\\target.url");
    EXPECT_TRUE(link.Enabled);
    EXPECT_TRUE(link.Visible);
    EXPECT_EQ(link.NormalPicture->Data().textures[0][0], promo::LinkNormal);
    EXPECT_EQ(link.HoveredPicture->Data().textures[0][0], promo::LinkHovered);
    EXPECT_EQ(link.WaitingPicture, nullptr);

    const TButton_2& exit = screen_.Buttons[1];
    EXPECT_TRUE(exit.IsExit());
    EXPECT_EQ(exit.Name, "exit");
    EXPECT_FALSE(exit.Enabled) << "the exit button waits for the countdown";
    EXPECT_EQ(exit.NormalPicture->Data().textures[0][0], promo::ExitNormal);
    EXPECT_EQ(exit.HoveredPicture->Data().textures[0][0], promo::ExitHovered);
    EXPECT_EQ(exit.WaitingPicture->Data().textures[0][0], promo::ExitWaiting);
    // 5 seconds * 10 = 50.
    EXPECT_EQ(screen_.Countdown, 50) << "tenths of a second";
    EXPECT_EQ(screen_.CountdownX, 400);
    EXPECT_EQ(screen_.CountdownY, 320);
    EXPECT_EQ(screen_.CountdownColor, 0xFFFFFFFFu);
}

// Each round loads a good folder first and then a spoiled one into the same screen, so a failed
// load must also clear the buttons and countdown left by the good one.
TEST_F(ShareScreenTest, AnythingWrongLeavesTheScreenInvalidWithNothingToWaitFor) {
    struct TCase {
        const char* name;
        std::function<void(const fs::path&)> spoil;
    };
    // The long file starts with a valid configuration and adds 2 << 20 = 2097152 line ends, so its
    // length is what is wrong with it.
    const TCase cases[] = {
        {"no config.ini", [](const fs::path& game) { fs::remove(game / "wdata" / "config.ini"); }},
        {"a picture that does not decode",
         [](const fs::path& game) { WriteText(game / "wdata" / "exit_on.tga", "not a picture"); }},
        {"a deleted link target", [](const fs::path& game) { fs::remove(game / "wdata" / "target.url"); }},
        {"an absurdly long file",
         [](const fs::path& game) { WriteText(game / "wdata" / "config.ini", PromoConfigText(5) + std::string(2 << 20, '\n')); }},
    };
    for (const TCase& c : cases) {
        // This removes wdata and writes it anew, which undoes the damage of the round before.
        WritePromoFolder(dir_.Path(), 5);
        screen_.LoadPromo(fonts_);
        ASSERT_TRUE(screen_.Valid) << c.name;
        c.spoil(dir_.Path());
        screen_.LoadPromo(fonts_);
        EXPECT_FALSE(screen_.Valid) << c.name;
        EXPECT_EQ(screen_.Countdown, 0) << c.name;
        EXPECT_TRUE(screen_.Buttons.empty()) << c.name;
    }
}

TEST_F(ShareScreenTest, TheCountdownFontScaleComesFromTheSizeOrTheExitButton) {
    TPromoConfig config;
    WritePromoFolder(dir_.Path(), 5);
    // The text ends in FALSE, so the first Apply has to derive the size. The explicit size is then
    // set in the parsed structure, without another file.
    config = ParsePromoConfig(PromoConfigText(5), GameFileExists);
    ASSERT_TRUE(config.valid) << config.problem;

    screen_.Apply(config, fonts_);
    // The exit button is 60 high: 60 * 0.6 = 36 is the wanted size, and divided by the width of
    // "A", 10, it gives a scale of 3.6.
    EXPECT_FLOAT_EQ(screen_.FontScale, float(promo::ExitH * 0.6 / 10)) << "derived from the exit button's height";

    config.explicitFontSize = true;
    config.fontSize = 24;
    screen_.Apply(config, fonts_);
    // 24 / 10 = 2.4, with the button's height left out of it.
    EXPECT_FLOAT_EQ(screen_.FontScale, 2.4f);
    // The font was added as "ShareText", so this lookup also relies on names ignoring case. The
    // scale belongs to the screen, and other users of the font are not affected.
    EXPECT_FLOAT_EQ(fonts_.Find("sharetext")->scale, 1.0f) << "the font itself keeps its scale";

    const TAsphyreFonts noFonts;
    screen_.Apply(config, noFonts);
    EXPECT_TRUE(screen_.Valid) << "without the font the countdown is only not drawn";
}

// The click rectangle runs from (100, 100) to (300, 200), and both ends count: x = 300 hovers, x =
// 301 does not. The last case, (310, 90), is a corner of the hovered picture and still misses, so
// the moved picture cannot hold on to the hover.
TEST_F(ShareScreenTest, HoverIncludesTheBordersOfTheClickRectangle) {
    WritePromoFolder(dir_.Path(), 5);
    screen_.LoadPromo(fonts_);
    using namespace promo;
    const struct {
        int x, y;
        bool hovered;
    } cases[] = {
        {LinkX, LinkY, true},
        {LinkX + LinkW, LinkY + LinkH, true},
        {LinkX + LinkW / 2, LinkY + LinkH / 2, true},
        {LinkX - 1, LinkY, false},
        {LinkX, LinkY + LinkH + 1, false},
        {LinkX + LinkW + 1, LinkY + LinkH, false},
        {LinkHoverX + LinkW, LinkHoverY, false},  // the hovered picture's place does not count
    };
    for (const auto& c : cases) {
        // One screen serves all cases, so a miss after a hit also shows that the old hover is
        // cleared.
        screen_.UpdateHover(c.x, c.y);
        EXPECT_EQ(screen_.Buttons[0].Hovered, c.hovered) << c.x << "," << c.y;
        EXPECT_FALSE(screen_.Buttons[1].Hovered);
    }
}

TEST_F(ShareScreenTest, FiveSecondsShowFiveToOneThenTheExitButtonComesAlive) {
    WritePromoFolder(dir_.Path(), 5);
    screen_.LoadPromo(fonts_);
    TAsphyreCanvas canvas;  // draws nothing: this is about the count
    std::vector<int> shown;
    // 50 ticks use up the count and the last 10 show that it does not go below 0. Each round draws
    // first and ticks last, so tick n sees a countdown of 50 - n.
    for (int tick = 0; tick < 60; ++tick) {
        screen_.DrawCountdown(canvas, fonts_);
        if (shown.empty() || shown.back() != screen_.SecondsShown()) shown.push_back(screen_.SecondsShown());
        // Enabled is compared after the drawing and before the tick, when button and count must
        // agree: still off at tick 49 with 1 left, on at tick 50.
        EXPECT_EQ(screen_.Buttons[1].Enabled, screen_.Countdown == 0) << "tick " << tick;
        if (tick < 50) {
            // Tenths are rounded up to whole seconds: 50 to 41 show 5, and 10 to 1 show 1, so 0
            // appears only once the count has really ended.
            EXPECT_EQ(screen_.SecondsShown(), 5 - tick / 10) << "tick " << tick;
        }
        screen_.TimerTick();
    }
    EXPECT_EQ(shown, (std::vector<int>{5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(screen_.Countdown, 0) << "it stops at 0";
}

TEST_F(ShareScreenTest, WithZeroSecondsTheExitButtonIsAliveAfterTheFirstFrame) {
    WritePromoFolder(dir_.Path(), 0);
    screen_.LoadPromo(fonts_);
    ASSERT_TRUE(screen_.Valid);
    EXPECT_EQ(screen_.Countdown, 0);
    TAsphyreCanvas canvas;
    // No TimerTick is called here: with a count that starts at 0, a single drawing has to be
    // enough.
    screen_.DrawCountdown(canvas, fonts_);
    EXPECT_TRUE(screen_.Buttons[1].Enabled);
}

}  // namespace
}  // namespace tortivane
