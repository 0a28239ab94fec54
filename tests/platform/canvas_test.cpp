// Drawing on the headless device, checked pixel by pixel in the frame as presented.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "shell/platform/Device.h"
#include "shell/platform/Images.h"
#include "shell/platform/TextureCache.h"

namespace tortivane {
namespace {

constexpr TColor Black = 0xFF000000, White = 0xFFFFFFFF, Red = 0xFFFF0000, Green = 0xFF00FF00, Blue = 0xFF0000FF,
                 Yellow = 0xFFFFFF00;

// Texture 8 x 4 with two 4 x 4 patterns: pattern 0 in quarters (red, green on top; blue,
// white below), pattern 1 yellow.
std::unique_ptr<TAsphyreImage> TwoPatterns() {
    TImageData data;
    data.patternWidth = data.visibleWidth = 4;
    data.patternHeight = data.visibleHeight = 4;
    data.patternCount = 2;
    data.textureWidth = 8;
    data.textureHeight = 4;
    std::vector<uint32_t> pixels(32);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            const TColor quarter = y < 2 ? (x < 2 ? Red : Green) : (x < 2 ? Blue : White);
            pixels[size_t(y * 8 + x)] = x < 4 ? quarter : Yellow;
        }
    }
    data.textures = {pixels};
    return std::make_unique<TAsphyreImage>("two", std::move(data));
}

// 20 x 20 in 10 x 10 quarters, laid out like pattern 0 above.
std::unique_ptr<TAsphyreImage> Quarters() {
    TImageData data;
    data.patternWidth = data.visibleWidth = data.textureWidth = 20;
    data.patternHeight = data.visibleHeight = data.textureHeight = 20;
    data.patternCount = 1;
    std::vector<uint32_t> pixels(400);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) pixels[size_t(y * 20 + x)] = y < 10 ? (x < 10 ? Red : Green) : (x < 10 ? Blue : White);
    }
    data.textures = {pixels};
    return std::make_unique<TAsphyreImage>("quarters", std::move(data));
}

std::unique_ptr<TAsphyreImage> OnePixel(const char* name, TColor color) {
    TImageData data;
    data.patternWidth = data.visibleWidth = data.textureWidth = 1;
    data.patternHeight = data.visibleHeight = data.textureHeight = 1;
    data.patternCount = 1;
    data.textures = {{color}};
    return std::make_unique<TAsphyreImage>(name, std::move(data));
}

int Channel(TColor c, int shift) { return int((c >> shift) & 0xFF); }

// Equal in red, green and blue within `tolerance` (the frame is opaque).
::testing::AssertionResult Near(TColor actual, TColor expected, int tolerance = 2) {
    for (int shift = 0; shift < 24; shift += 8) {
        if (std::abs(Channel(actual, shift) - Channel(expected, shift)) > tolerance) {
            char text[64];
            std::snprintf(text, sizeof text, "pixel %06X, expected %06X", actual & 0xFFFFFFu, expected & 0xFFFFFFu);
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        device.headless = true;
        ASSERT_TRUE(device.Initialize());
        device.Canvas().antialias = false;
        images.Add(TwoPatterns());
        images.Add(Quarters());
        images.Add(OnePixel("halfred", 0x80FF0000));
        images.Add(OnePixel("white", White));
    }

    // Renders one frame over `background` with `draw`, presents it and keeps its pixels.
    template <typename Draw>
    void Frame(TColor background, Draw draw) {
        device.onRender = [&] { draw(device.Canvas()); };
        device.Render(background);
        device.Present();
        ASSERT_TRUE(device.ReadPresentedPixels(pixels, width, height));
        ASSERT_EQ(width, 800);
        ASSERT_EQ(height, 600);
    }
    TColor At(int x, int y) const { return pixels[size_t(y * width + x)]; }

    TAsphyreDevice device;
    TAsphyreImages images;
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
};

TEST_F(CanvasTest, DrawsThePatternAtItsVisibleSizeTopLeft) {
    Frame(Black, [&](TAsphyreCanvas& c) {
        c.Draw(images.Find("two"), 0, 10, 10);
        c.Draw(images.Find("two"), 1, 20, 10);
    });
    EXPECT_TRUE(Near(At(10, 10), Red));
    EXPECT_TRUE(Near(At(13, 10), Green));
    EXPECT_TRUE(Near(At(10, 13), Blue));
    EXPECT_TRUE(Near(At(13, 13), White));
    EXPECT_TRUE(Near(At(14, 10), Black)) << "nothing beyond the visible width";
    EXPECT_TRUE(Near(At(10, 14), Black));
    EXPECT_TRUE(Near(At(9, 9), Black));
    EXPECT_TRUE(Near(At(20, 10), Yellow)) << "pattern 1 comes from the second cell";
    EXPECT_TRUE(Near(At(23, 13), Yellow));
}

TEST_F(CanvasTest, ColourModulatesAndAlphaBlendsOverTheBackground) {
    Frame(Blue, [&](TAsphyreCanvas& c) {
        c.DrawColor(images.Find("white"), 0, 10, 10, 0xFF80FF40);
        c.DrawAlpha(images.Find("white"), 0, 20, 10, 128);
        c.DrawColor(images.Find("halfred"), 0, 30, 10, 0xFFFFFFFF);
        c.DrawColor(images.Find("white"), 0, 40, 10, 0x8000FF00);
    });
    EXPECT_TRUE(Near(At(10, 10), 0xFF80FF40));
    EXPECT_TRUE(Near(At(20, 10), 0xFF8080FF)) << "white at alpha 128 over blue";
    EXPECT_TRUE(Near(At(30, 10), 0xFF80007F)) << "the picture's own alpha";
    EXPECT_TRUE(Near(At(40, 10), 0xFF00807F)) << "the colour's alpha";
}

TEST_F(CanvasTest, RotatesClockwiseAboutThePivotAndScales) {
    // 20 x 20 scaled to 40 x 40 about its centre at (100, 100), turned a quarter. SDL's
    // software triangles may shift a texel edge by one texel, so look 5 pixels inside.
    Frame(Black, [&](TAsphyreCanvas& c) {
        c.DrawRotate(images.Find("quarters"), 0, 100, 100, std::numbers::pi_v<float> / 2, 2, 2, White);
        c.DrawRotate(images.Find("quarters"), 0, 300, 300, 0, 1, 1, White, fxBlend, 0, 0);
    });
    EXPECT_TRUE(Near(At(115, 85), Red)) << "top left went to top right";
    EXPECT_TRUE(Near(At(115, 115), Green)) << "top right went to bottom right";
    EXPECT_TRUE(Near(At(85, 115), White));
    EXPECT_TRUE(Near(At(85, 85), Blue));
    EXPECT_TRUE(Near(At(81, 81), Blue)) << "40 pixels wide";
    EXPECT_TRUE(Near(At(78, 100), Black));
    EXPECT_TRUE(Near(At(121, 100), Black));
    EXPECT_TRUE(Near(At(100, 121), Black));
    EXPECT_TRUE(Near(At(300, 300), Red)) << "pivot 0, 0 is the top left corner";
    EXPECT_TRUE(Near(At(319, 319), White));
    EXPECT_TRUE(Near(At(320, 319), Black));
}

TEST_F(CanvasTest, FourColourQuadBlendsFromItsCorners) {
    Frame(Black, [&](TAsphyreCanvas& c) {
        c.FillQuad(QuadFromRect(0, 0, 100, 100), {Red, Green, Blue, White});
    });
    EXPECT_TRUE(Near(At(0, 0), Red, 8));
    EXPECT_TRUE(Near(At(99, 0), Green, 8));
    EXPECT_TRUE(Near(At(99, 99), Blue, 8));
    EXPECT_TRUE(Near(At(0, 99), White, 8));
    EXPECT_TRUE(Near(At(50, 0), 0xFF808000, 8)) << "half way along the top edge";
    EXPECT_TRUE(Near(At(100, 50), Black));
}

TEST_F(CanvasTest, ClipRectangleLimitsDrawingAnEmptyOneDrawsNothingAndNoClipTurnsItOff) {
    const TIntRect clip{20, 30, 40, 50};
    Frame(Black, [&](TAsphyreCanvas& c) {
        c.SetClipRect(clip);
        EXPECT_EQ(c.ClipRect(), clip);
        c.FillQuad(QuadFromRect(0, 0, 800, 600), SameColor4(White));
        // Zero width, zero height, and turned inside out: nothing of any shape shows.
        for (const TIntRect empty : {TIntRect{}, TIntRect{60, 60, 60, 90}, TIntRect{300, 300, 200, 200}}) {
            c.SetClipRect(empty);
            EXPECT_NE(c.ClipRect(), NoClipRect);
            c.FillQuad(QuadFromRect(0, 0, 800, 600), SameColor4(Red));
            c.Line(0, 70, 799, 70, Red, Red);
            c.FillCircle(250, 250, 40, Red);
        }
        c.SetClipRect(NoClipRect);
        EXPECT_EQ(c.ClipRect(), NoClipRect);
        c.FillQuad(QuadFromRect(100, 100, 10, 10), SameColor4(Green));
    });
    EXPECT_TRUE(Near(At(20, 30), White));
    EXPECT_TRUE(Near(At(39, 49), White));
    EXPECT_TRUE(Near(At(19, 30), Black));
    EXPECT_TRUE(Near(At(40, 49), Black)) << "right edge is exclusive";
    EXPECT_TRUE(Near(At(20, 50), Black)) << "bottom edge is exclusive";
    for (const auto& [x, y] : {std::pair{0, 0}, {60, 70}, {250, 250}, {799, 599}})
        EXPECT_TRUE(Near(At(x, y), Black)) << "an empty clip drew at " << x << "," << y;
    EXPECT_TRUE(Near(At(105, 105), Green)) << "clipping is off again";
}

TEST_F(CanvasTest, DrawEffectSelectsTheBlendMode) {
    struct TCase {
        uint32_t effect;
        TColor expected;  // red at alpha 128 over blue
    };
    const TCase cases[] = {
        {fxBlend, 0xFF80007F},
        {fxNone, 0xFFFF0000},
        {fxAdd, 0xFF8000FF},
        {fxMultiply, 0xFF000000},
        {0x000101, 0xFF80007F},  // one, one: no custom modes in software, so alpha blending
    };
    for (const TCase& c : cases) {
        Frame(Blue, [&](TAsphyreCanvas& canvas) {
            canvas.DrawColor(images.Find("halfred"), 0, 10, 10, White, c.effect);
            canvas.FillQuad(QuadFromRect(20, 10, 1, 1), SameColor4(0x80FF0000), c.effect);
        });
        EXPECT_TRUE(Near(At(10, 10), c.expected)) << "textured, effect " << c.effect;
        EXPECT_TRUE(Near(At(20, 10), c.expected)) << "filled, effect " << c.effect;
    }
}

// Every red, green and blue level under every alpha: the headless device works a blended
// rectangle fill out on its own surface, and must match SDL's software fill pixel for
// pixel (clip, a rectangle past the edges, drawing queued before and after it).
TEST_F(CanvasTest, BlendedRectangleFillMatchesTheRenderersOwnFill) {
    // 256 x 256: red across, green down, blue along the diagonal.
    TImageData data;
    data.patternWidth = data.visibleWidth = data.textureWidth = 256;
    data.patternHeight = data.visibleHeight = data.textureHeight = 256;
    data.patternCount = 1;
    data.textures.emplace_back(size_t(256 * 256));
    for (uint32_t y = 0; y < 256; ++y) {
        for (uint32_t x = 0; x < 256; ++x) data.textures[0][y * 256 + x] = 0xFF000000u | x << 16 | y << 8 | ((x + y) & 0xFF);
    }
    images.Add(std::make_unique<TAsphyreImage>("levels", std::move(data)));

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* reference = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(reference, nullptr);
    const SDL_Rect clip{10, 5, 703, 590};  // not whole groups of four pixels
    struct TCase {
        TColor color;
        bool clipped;
    };
    std::vector<TCase> cases;
    for (uint32_t alpha = 0; alpha < 256; alpha += 1) cases.push_back({alpha << 24, alpha % 2 == 0});
    cases.push_back({0x80FF8040, false});
    cases.push_back({0x3300C0FF, true});
    cases.push_back({0xFFFFFFFF, false});
    for (const TCase& c : cases) {
        Frame(0xFF102030, [&](TAsphyreCanvas& canvas) {
            canvas.Draw(images.Find("levels"), 0, 300, 200, fxNone);
            if (c.clipped) canvas.SetClipRect({clip.x, clip.y, clip.x + clip.w, clip.y + clip.h});
            canvas.FillRect(-16, -20, 832, 640, c.color, fxBlend);
            canvas.SetClipRect(NoClipRect);
            canvas.FillQuad(QuadFromRect(300, 200, 2, 2), SameColor4(White), fxNone);
        });
        // The same picture drawn straight into a surface, and SDL's own fill over it.
        SDL_FillRect(surface, nullptr, 0x102030);
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) {
                static_cast<uint32_t*>(surface->pixels)[(200 + y) * (surface->pitch / 4) + 300 + x] =
                    uint32_t(x) << 16 | uint32_t(y) << 8 | uint32_t((x + y) & 0xFF);
            }
        }
        SDL_RenderSetClipRect(reference, c.clipped ? &clip : nullptr);
        SDL_SetRenderDrawBlendMode(reference, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(reference, uint8_t(c.color >> 16), uint8_t(c.color >> 8), uint8_t(c.color),
                               uint8_t(c.color >> 24));
        const SDL_Rect all{-16, -20, 832, 640};
        SDL_RenderFillRect(reference, &all);
        SDL_RenderFlush(reference);
        int mismatches = 0;
        for (int y = 0; y < 600 && mismatches == 0; ++y) {
            for (int x = 0; x < 800; ++x) {
                const uint32_t expected = (x >= 300 && x < 302 && y >= 200 && y < 202)
                                              ? White
                                              : (static_cast<uint32_t*>(surface->pixels)[y * (surface->pitch / 4) + x] |
                                                 0xFF000000u);
                if (At(x, y) != expected && mismatches++ == 0) {
                    ADD_FAILURE() << std::hex << "colour " << c.color << " at " << std::dec << x << "," << y
                                  << std::hex << ": " << At(x, y) << ", SDL gives " << expected;
                }
            }
        }
    }
    SDL_DestroyRenderer(reference);
    SDL_FreeSurface(surface);
}

TEST_F(CanvasTest, LinesFramesAndDiscs) {
    Frame(Black, [&](TAsphyreCanvas& c) {
        c.Line(10, 10, 20, 10, Red, Blue);
        c.FrameQuad(QuadFromRect(30, 30, 10, 10), SameColor4(0x80FFFFFF));
        c.FillCircle(100, 100, 20, {Red, Green, Blue, White});
        c.PutPixel(5, 5, Green);
    });
    EXPECT_TRUE(Near(At(10, 10), Red, 30)) << "both ends are drawn";
    EXPECT_TRUE(Near(At(20, 10), Blue, 30));
    EXPECT_TRUE(Near(At(21, 10), Black));
    EXPECT_TRUE(Near(At(15, 11), Black)) << "one pixel thick";
    EXPECT_TRUE(Near(At(30, 30), 0xFF808080)) << "corners are drawn once";
    EXPECT_TRUE(Near(At(39, 39), 0xFF808080));
    EXPECT_TRUE(Near(At(35, 30), 0xFF808080));
    EXPECT_TRUE(Near(At(35, 35), Black)) << "a frame, not a fill";
    EXPECT_TRUE(Near(At(88, 88), Red, 40)) << "top-left quarter";
    EXPECT_TRUE(Near(At(112, 112), Blue, 40)) << "bottom-right quarter";
    EXPECT_TRUE(Near(At(100, 100), 0xFF808080, 8)) << "centre is the average";
    EXPECT_TRUE(Near(At(100, 122), Black));
    EXPECT_TRUE(Near(At(5, 5), Green));
}

TEST_F(CanvasTest, KeepsTheFrameAsPresentedAndSavesItAsPng) {
    Frame(Red, [](TAsphyreCanvas&) {});
    device.Render(Green);  // drawn but not presented
    std::vector<uint32_t> kept;
    int w = 0, h = 0;
    ASSERT_TRUE(device.ReadPresentedPixels(kept, w, h));
    EXPECT_EQ(kept[0], Red);

    const std::string path = ::testing::TempDir() + "/canvas_test_shot.png";
    ASSERT_TRUE(device.SaveScreenshot(path));
    EXPECT_FALSE(device.SaveScreenshot("/nonexistent-folder/shot.png"));
}

TEST_F(CanvasTest, TexturesSurviveTheDeviceGoingAndComingBack) {
    TAsphyreImage* image = images.Find("two");
    Frame(Black, [&](TAsphyreCanvas& c) { c.Draw(image, 1, 0, 0); });
    // The new renderer may well sit at the old one's address; the old texture is gone.
    device.Finalize();
    ASSERT_TRUE(device.Initialize());
    Frame(Black, [&](TAsphyreCanvas& c) { c.Draw(image, 1, 0, 0); });
    EXPECT_TRUE(Near(At(0, 0), Yellow)) << "the texture was made again on the new renderer";
    device.Finalize();
    image->ReleaseTextures();  // their renderer is gone: nothing to touch
    images.Clear();
}

TEST_F(CanvasTest, TexturesOfAGoneRendererAreNeverUsedAgain) {
    TAsphyreImage* image = images.Find("two");
    void* const renderer = device.Renderer();
    void* const first = image->Texture(renderer, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(image->Texture(renderer, 0), first) << "made once";
    // What a finalise and a new renderer at the same address look like to the cache.
    UnregisterRenderer(renderer);
    EXPECT_EQ(image->Texture(renderer, 0), nullptr) << "no textures on a renderer that is gone";
    // A new renderer at the same address gets a texture of its own (the allocator may
    // hand out the old address again, so only its existence can be checked).
    RegisterRenderer(renderer);
    EXPECT_NE(image->Texture(renderer, 0), nullptr);
}

TEST(DeviceTest, FailsWhenTheInitialiseHandlerFails) {
    TAsphyreDevice device;
    device.headless = true;
    device.onInitialize = [](bool& success) { success = false; };
    EXPECT_FALSE(device.Initialize());
    EXPECT_FALSE(device.Initialized());
    device.onInitialize = [](bool&) {};
    EXPECT_TRUE(device.Initialize());
    EXPECT_TRUE(device.Initialized());
}

}  // namespace
}  // namespace tortivane
