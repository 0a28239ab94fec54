// Font measuring and drawing with a hand-made three-glyph font on the headless device.
#include <cstdlib>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "shell/formats/ArchiveWriter.h"
#include "shell/platform/Device.h"
#include "shell/platform/Fonts.h"

namespace tortivane {
namespace {

constexpr TColor Black = 0xFF000000, White = 0xFFFFFFFF, Red = 0xFFFF0000, Green = 0xFF00FF00, Blue = 0xFF0000FF;

// Characters 32 to 34 in 8 x 8 cells: the space (4 wide, blank), '!' (3 x 8) and '"'
// (5 x 6), both white; spacing 1.
TFontData TinyFont() {
    // Glyph i stands for character firstChar + i and sits in cell i of the texture, so the sizes
    // and the 8-pixel cells must keep the same order. The blank space still needs a size, because
    // its width sets its advance.
    TFontData font;
    font.firstChar = 32;
    font.spacing = 1;
    font.glyphs = {{4, 8}, {3, 8}, {5, 6}};
    TImageData& image = font.image;
    image.patternWidth = image.visibleWidth = 8;
    image.patternHeight = image.visibleHeight = 8;
    image.patternCount = 3;
    image.textureWidth = 24;
    image.textureHeight = 8;
    std::vector<uint32_t> pixels(24 * 8, 0x00000000);
    // Starting at 1 leaves the space's cell transparent. glyph * 8 is the cell's left edge: for
    // glyph 2 that is 16, so columns 16 to 20 of rows 0 to 5 turn white. White texels let the
    // colour given when drawing come out unchanged.
    for (int glyph = 1; glyph < 3; ++glyph) {
        for (int y = 0; y < font.glyphs[glyph].height; ++y) {
            for (int x = 0; x < font.glyphs[glyph].width; ++x) pixels[size_t(y * 24 + glyph * 8 + x)] = White;
        }
    }
    image.textures = {pixels};
    return font;
}

TEST(FontMeasureTest, WidthIsTheScaledSumOfAdvancesAndTagsCountForNothing) {
    struct TCase {
        const char* text;
        float scale;
        int interleave;
        int width;
    };
    // A character advances by its glyph's width plus the spacing, times the scale. With interleave
    // 2, the two glyphs give 3 + 1 + 2 and 5 + 1 + 2, so 14: the last character gets its gap too.
    const TCase cases[] = {
        {"!", 1, 0, 4},                       // 3 + spacing 1
        {"!\"", 1, 0, 10},                    // 4 + 6
        {"!\"", 1, 2, 14},                    // interleave on every character
        {"!\"", 2, 0, 20},
        {"!", 1.5f, 0, 6},
        {" ", 1, 0, 5},
        {"A", 1, 0, 5},                       // no glyph: advances like the space
        {"{#FFFF0000}!{#}\"", 1, 0, 10},
        {"{#}", 1, 0, 0},
        {"{#GG000000}", 1, 0, 55},            // not a tag: eleven characters without glyphs
        {"", 1, 0, 0},
    };
    TAsphyreFont font("tiny", TinyFont());
    for (const TCase& c : cases) {
        font.scale = c.scale;
        font.interleave = c.interleave;
        EXPECT_EQ(font.TextWidth(c.text), c.width) << '"' << c.text << "\" scale " << c.scale;
    }
    // Set again so that the height checks do not depend on which row ends the table.
    font.scale = 1;
    font.interleave = 0;
    EXPECT_EQ(font.TextHeight("\""), 6);
    // The tallest glyph decides, here 8 out of 6 and 8.
    EXPECT_EQ(font.TextHeight("{#FF000000}\"!"), 8);
    EXPECT_EQ(font.TextHeight(""), 0);
    EXPECT_EQ(font.CellHeight(), 8);
    font.scale = 2;
    EXPECT_EQ(font.TextHeight("!"), 16);
    EXPECT_EQ(font.CellHeight(), 16);
}

class FontDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        device.headless = true;
        ASSERT_TRUE(device.Initialize());
        // The tests compare exact colours right beside glyph edges, so smoothing must be off.
        device.Canvas().antialias = false;
    }
    template <typename Draw>
    void Frame(TColor background, Draw draw) {
        // The handler refers to draw, which lives only as long as this call, so each frame must
        // set it anew before Render runs it.
        device.onRender = [&] { draw(device.Canvas()); };
        device.Render(background);
        // Only a presented frame can be read back, so this has to come before ReadPresentedPixels.
        device.Present();
        int w = 0, h = 0;
        ASSERT_TRUE(device.ReadPresentedPixels(pixels, w, h));
    }
    // Alpha is masked off, so expected values are written as six-digit RRGGBB. Rows are taken to
    // be 800 pixels long.
    TColor At(int x, int y) const { return pixels[size_t(y * 800 + x)] & 0xFFFFFF; }

    TAsphyreDevice device;
    // Every test gets a fresh fixture, so a style or scale set in one does not reach the next.
    TAsphyreFont font{"tiny", TinyFont()};
    std::vector<uint32_t> pixels;
};

TEST_F(FontDrawTest, DrawsGlyphsInTheColourAndFollowsTags) {
    Frame(Black, [&](TAsphyreCanvas& c) {
        font.TextOut(c, "!\"", 100, 100, Green);
        // Each advance is 4, so the three glyphs start at x 100, 104 and 108.
        font.TextOut(c, "!{#FFFF0000}!{#}!", 100, 200, Green);
    });
    EXPECT_EQ(At(100, 100), 0x00FF00u);
    EXPECT_EQ(At(102, 107), 0x00FF00u);
    EXPECT_EQ(At(103, 100), 0u) << "spacing between glyphs";
    EXPECT_EQ(At(104, 100), 0x00FF00u) << "second glyph after one advance";
    EXPECT_EQ(At(108, 105), 0x00FF00u);
    EXPECT_EQ(At(104, 106), 0u) << "the second glyph is 6 high";

    EXPECT_EQ(At(100, 200), 0x00FF00u);
    EXPECT_EQ(At(104, 200), 0xFF0000u) << "the tag colours the next glyph, and does not move it";
    EXPECT_EQ(At(108, 200), 0x00FF00u) << "{#} returns to the call's colour";
}

TEST_F(FontDrawTest, TopAndBottomColoursShadowAndScale) {
    font.style = fsShadow;
    font.scale = 2;
    Frame(White, [&](TAsphyreCanvas& c) { font.TextOut(c, "!", 100, 100, Red, Blue, fxBlend, 255); });
    // At scale 2 the glyph covers columns 100 to 105 and rows 100 to 115, so these are its first
    // and last rows. Column 101 also lies left of the shadow, which starts at 102.
    const TColor top = At(101, 100), bottom = At(101, 115);
    EXPECT_GT(int(top >> 16 & 0xFF), int(top & 0xFF)) << "top is red";
    EXPECT_GT(int(bottom & 0xFF), int(bottom >> 16 & 0xFF)) << "bottom is blue";
    EXPECT_EQ(At(106, 108), 0u) << "the shadow, one scaled pixel down and right of the 6-wide glyph";
    EXPECT_EQ(At(108, 108), 0xFFFFFFu) << "and no further";

    font.style = fsNone;
    Frame(White, [&](TAsphyreCanvas& c) { font.TextOut(c, "!", 100, 100, Red, Blue, fxBlend, 255); });
    EXPECT_EQ(At(106, 108), 0xFFFFFFu) << "no shadow without the style";
}

TEST_F(FontDrawTest, BoldWidensAndItalicLeansRight) {
    // One pixel to look at per style: bold adds column 103 and no more, while italic moves the top
    // row right and leaves the bottom row in place.
    struct TCase {
        uint32_t style;
        int x, y;
        bool covered;
    };
    // '!' is 3 x 8 at (100, 100): columns 100 to 102.
    const TCase cases[] = {
        {fsNone, 103, 104, false}, {fsBold, 103, 104, true},   {fsBold, 104, 104, false},
        {fsItalic, 100, 100, false}, {fsItalic, 103, 100, true}, {fsItalic, 100, 107, true},
    };
    for (const TCase& c : cases) {
        font.style = c.style;
        Frame(Black, [&](TAsphyreCanvas& canvas) { font.TextOut(canvas, "!", 100, 100, Green); });
        EXPECT_EQ(At(c.x, c.y), c.covered ? 0x00FF00u : 0u) << "style " << c.style << " at " << c.x << ", " << c.y;
    }
}

TEST(FontCollectionTest, LoadsFontRecordsInOrderAndFindsByNameIgnoringCase) {
    const std::vector<uint8_t> font = EncodeFontRecord(TinyFont());
    std::vector<uint8_t> bytes = BuildArchive({
        {"first", RecordTypeFont, font},
        {"picture", RecordTypeImage, EncodeImageRecord(TinyFont().image)},
        {"Second", RecordTypeFont, font},
        {"broken", RecordTypeFont, {1, 2, 3}},
        {"never", RecordTypeFont, font},
    });
    TASDb archive;
    ASSERT_TRUE(archive.OpenFromMemory(bytes));
    TAsphyreFonts fonts;
    // The image record is passed over without ending the load, but the three-byte font record ends
    // it. Fonts read before that stay in the collection.
    EXPECT_FALSE(fonts.LoadFromArchive(archive)) << "stops at the broken record";
    ASSERT_EQ(fonts.Count(), 2);
    EXPECT_EQ(fonts.Item(0)->Name(), "first");
    EXPECT_EQ(fonts.Find("SECOND"), fonts.Item(1));
    EXPECT_EQ(fonts.Find("never"), nullptr);
    EXPECT_EQ(fonts.Item(2), nullptr);
    // Removing an item moves the later ones down, so indexes held from before no longer fit.
    fonts.Remove(0);
    EXPECT_EQ(fonts.Item(0)->Name(), "Second");
}

}  // namespace
}  // namespace tortivane
