/*
 * Draws sprites through a headless device and checks single pixels of the frame that comes out. A
 * test adds sprites to the engine, Frame renders and presents them and reads the pixels back, and
 * ExpectPixel compares one of them with the wanted colour. The pictures are plain blocks made in
 * memory, so the tests need no image files. Sprites stay in the engine from frame to frame until
 * they are killed or the test ends.
 */
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/video/AsphyreSprite.h"
#include "shell/platform/Device.h"
#include "shell/platform/Images.h"

namespace tortivane {
namespace {

// Colours are 0xAARRGGBB, the same layout as the A8R8G8B8 pixels of the test pictures.
constexpr TColor Black = 0xFF000000, White = 0xFFFFFFFF, Red = 0xFFFF0000, Green = 0xFF00FF00,
                 Blue = 0xFF0000FF;

// Makes a picture of one pattern that fills its only texture, with no padding. The pixels go row
// by row from the top and must number width x height.
std::unique_ptr<TAsphyreImage> MakeImage(const std::string& name, int width, int height,
                                         const std::vector<uint32_t>& pixels) {
    TImageData data;
    data.format = TPixelFormat::A8R8G8B8;
    data.patternWidth = data.visibleWidth = data.textureWidth = width;
    data.patternHeight = data.visibleHeight = data.textureHeight = height;
    data.patternCount = 1;
    data.textures = {pixels};
    return std::make_unique<TAsphyreImage>(name, std::move(data));
}

std::unique_ptr<TAsphyreImage> Solid(const std::string& name, int width, int height, TColor color) {
    return MakeImage(name, width, height, std::vector<uint32_t>(size_t(width * height), color));
}

// 8 x 8 in four 4 x 4 quarters: red, green on top; blue, white below.
std::unique_ptr<TAsphyreImage> Quarters(const std::string& name) {
    std::vector<uint32_t> pixels(64);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) pixels[size_t(y * 8 + x)] = y < 4 ? (x < 4 ? Red : Green) : (x < 4 ? Blue : White);
    }
    return MakeImage(name, 8, 8, pixels);
}

class SpriteDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to be set before Initialize, which would otherwise start the device without it.
        device.headless = true;
        ASSERT_TRUE(device.Initialize());
        device.Canvas().antialias = false;
        images.Add(Solid("white", 4, 4, White));
        images.Add(Solid("wide", 8, 4, White));
        // "Ball2" and "ball" have different colours so that ImageNameModes can tell which of the
        // two names was looked up.
        images.Add(Solid("Ball2", 4, 4, Green));
        images.Add(Solid("ball", 4, 4, Blue));
        images.Add(Quarters("quarters"));
        engine = std::make_unique<TSpriteEngine>(images, device.Canvas());
        // Frame never calls the engine itself: device.Render runs this hook, and the sprites are
        // drawn inside it.
        device.onRender = [this] { engine->Draw(); };
    }
    void TearDown() override {
        // The engine was built on the images and the canvas, so it goes first, with its sprites;
        // the images follow, and the device they were used with is closed last.
        engine.reset();
        images.Clear();
        device.Finalize();
    }

    TSprite* Add(const std::string& image, float x, float y) {
        // The sprite enters itself in the engine's list when constructed and the engine frees it.
        // Tests must not delete the pointer, nor use it after KillAllExcept.
        TSprite* sprite = new TSprite(*engine);
        sprite->SetImageName(image);
        sprite->SetX(x);
        sprite->SetY(y);
        return sprite;
    }
    void Frame() {
        device.Render(Black);
        device.Present();
        // An ASSERT in a helper leaves only the helper: if reading fails, the test goes on with
        // the pixels it had before.
        ASSERT_TRUE(device.ReadPresentedPixels(pixels, width, height));
    }
    // The alpha byte is forced to opaque, so only the colour counts. x and y are not checked and
    // must lie inside the frame that was read.
    TColor Pixel(int x, int y) const { return pixels[size_t(y * width + x)] | 0xFF000000; }
    // Compares red, green and blue apart and allows each to be off by up to 8, so 0xF8 passes for
    // 0xFF but 0xF6 does not.
    static bool Near(TColor a, TColor b) {
        for (int shift = 0; shift < 24; shift += 8) {
            if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 8) return false;
        }
        return true;
    }
    void ExpectPixel(int x, int y, TColor expected, const std::string& what) const {
        EXPECT_TRUE(Near(Pixel(x, y), expected))
            << what << ": pixel " << x << "," << y << " is " << std::hex << Pixel(x, y) << ", wanted " << expected;
    }

    TAsphyreDevice device;
    TAsphyreImages images;
    std::unique_ptr<TSpriteEngine> engine;
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
};

// The 4-pixel sprite at x 17 covers 17 to 20 and shares column 20 with the rectangle; at 16 it
// ends at 19 and is left out. 16.9 must behave like 16, though untruncated it would reach past 20.
// On the right, 99 is still inside and 100 is not.
TEST_F(SpriteDrawTest, CullingUsesTheTruncatedPosition) {
    struct TCase {
        const char* name;
        float x;
        bool drawn;
    };
    // Cull rectangle from x 20 to 100; the 4-pixel sprite is on the screen in every case.
    const TCase cases[] = {
        {"inside", 50, true},
        {"overlapping the left edge", 17, true},
        {"touching the left edge", 16, false},
        {"16.9 truncates to 16", 16.9f, false},
        {"overlapping the right edge", 99, true},
        {"at the right edge", 100, false},
    };
    for (const TCase& c : cases) {
        TSprite* sprite = Add("white", c.x, 50);
        sprite->cullRect = {20, 20, 100, 100};
        Frame();
        // For x 17 the pixel read is 19, outside the rectangle, and must still be white: the
        // rectangle decides whether a sprite is drawn but does not clip it.
        ExpectPixel(int(c.x) + 2, 51, c.drawn ? White : Black, c.name);
        // No sprite has this name, so all of them go and the next case starts with an empty
        // engine.
        engine->KillAllExcept("keep nothing");
    }
}

TEST_F(SpriteDrawTest, PositionTruncatesToWholePixels) {
    Add("white", 10.9f, 10.9f);
    // Covers columns 0 to 3. Rounding down would give -1 and leave column 3 black, which the check
    // of pixel 3 would show.
    Add("white", -0.5f, 30.0f);  // truncates toward zero, to 0
    Frame();
    ExpectPixel(10, 10, White, "top left");
    ExpectPixel(13, 13, White, "bottom right");
    ExpectPixel(14, 14, Black, "past the picture");
    ExpectPixel(3, 31, White, "negative half");
    ExpectPixel(4, 31, Black, "negative half, past the picture");
}

TEST_F(SpriteDrawTest, NothingWhenInvisibleOrWithoutImage) {
    Add("white", 10, 10)->visible = false;
    Add("nosuchimage", 30, 10);
    Frame();
    ExpectPixel(11, 11, Black, "invisible");
    ExpectPixel(31, 11, Black, "missing image");
}

TEST_F(SpriteDrawTest, ImageNameModes) {
    // Image names are found whatever their case. Had the frame number been left out, the blue
    // "ball" would appear here instead of the green "Ball2".
    TSprite* framed = Add("BALL", 10, 10);
    framed->imageNameMode = 0;
    framed->frameNumber = 2;  // "BALL2" finds "Ball2"
    Add("ball", 30, 10);      // mode 1: the name alone
    Frame();
    ExpectPixel(11, 11, Green, "name + frame number");
    ExpectPixel(31, 11, Blue, "name alone");
}

TEST_F(SpriteDrawTest, TintAndMirrorFlip) {
    TSprite* tinted = Add("white", 10, 10);
    // The tint scales each channel, so white without red comes out as cyan, 0xFF00FFFF.
    tinted->SetRed(0);
    struct TCase {
        bool mirror, flip;
        TColor topLeft, bottomRight;
    };
    // The colours are those seen on the screen: mirror swaps left and right, which brings green to
    // the top left, and flip swaps top and bottom, which brings blue there. With both, the
    // opposite corner, white, lands at the top left.
    const TCase cases[] = {
        {false, false, Red, White}, {true, false, Green, Blue}, {false, true, Blue, Green}, {true, true, White, Red}};
    for (int i = 0; i < 4; ++i) {
        TSprite* sprite = Add("quarters", 100.0f + 20 * i, 100);
        sprite->mirror = cases[i].mirror;
        sprite->flip = cases[i].flip;
    }
    Frame();
    ExpectPixel(11, 11, 0xFF00FFFF, "tinted without red");
    for (int i = 0; i < 4; ++i) {
        const std::string what = "mirror " + std::to_string(cases[i].mirror) + " flip " + std::to_string(cases[i].flip);
        // The sprites stand 20 apart and are 8 wide, so offsets 1 and 6 fall in the first and the
        // last quarter of each.
        ExpectPixel(101 + 20 * i, 101, cases[i].topLeft, what + ", top left");
        ExpectPixel(106 + 20 * i, 106, cases[i].bottomRight, what + ", bottom right");
    }
}

TEST_F(SpriteDrawTest, RotatedAndScaledAboutTheCentre) {
    TSprite* grown = Add("white", 40, 40);  // 4 x 4, centre (42, 42), doubled: 38..46
    grown->SetDrawMode(1);
    grown->scaleX = grown->scaleY = 2.0f;
    TSprite* turned = Add("wide", 100, 100);  // 8 x 4, centre (104, 102); turned: 102..106 x 98..106
    turned->SetDrawMode(1);
    turned->angle = std::numbers::pi_v<float> / 2;
    TSprite* fromCorner = Add("white", 200, 200);  // mode 2: doubled from the top left, 200..208
    fromCorner->SetDrawMode(2);
    fromCorner->scaleX = fromCorner->scaleY = 2.0f;
    Frame();
    ExpectPixel(39, 39, White, "scaled, near the top left");
    ExpectPixel(45, 45, White, "scaled, near the bottom right");
    ExpectPixel(36, 42, Black, "scaled, left of it");
    ExpectPixel(47, 42, Black, "scaled, right of it");
    ExpectPixel(104, 99, White, "turned, above the unturned picture");
    ExpectPixel(101, 102, Black, "turned, where the unturned picture was");
    // Tells the two modes apart: doubled about its centre (202, 202) this sprite would cover 198
    // to 205, leaving 207 black and painting 199.
    ExpectPixel(207, 207, White, "scaled from the corner");
    ExpectPixel(199, 199, Black, "scaled from the corner, outside");
}

}  // namespace
}  // namespace tortivane
