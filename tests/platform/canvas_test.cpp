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

// A 32 x 32 pattern of opaque colours in a 32 x 48 texture; `withClearPixel` makes the
// texture's last pixel, far below the pattern and never sampled, transparent.
std::unique_ptr<TAsphyreImage> OpaquePattern(const char* name, bool withClearPixel) {
    TImageData data;
    data.patternWidth = data.visibleWidth = data.textureWidth = 32;
    data.patternHeight = data.visibleHeight = 32;
    data.textureHeight = 48;
    data.patternCount = 1;
    std::vector<uint32_t> pixels(32 * 48);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
    if (withClearPixel) pixels.back() = 0x00FFFFFFu;
    data.textures = {pixels};
    return std::make_unique<TAsphyreImage>(name, std::move(data));
}

// An opaque picture is copied instead of blended where that gives the same pixels; drawn
// translucent, tinted, turned, scaled or with another effect, the frame must not change.
TEST_F(CanvasTest, OpaquePicturesDrawTheSamePixelsAsBlendedOnes) {
    images.Add(OpaquePattern("opaque", false));
    images.Add(OpaquePattern("almost", true));
    TAsphyreImage* opaque = images.Find("opaque");
    TAsphyreImage* almost = images.Find("almost");
    EXPECT_TRUE(IsOpaqueTexture(opaque->Texture(device.Renderer(), 0)));
    EXPECT_FALSE(IsOpaqueTexture(almost->Texture(device.Renderer(), 0)));

    struct TCase {
        const char* name;
        bool antialias;
        float angle, scale;
        TColor color;
        uint32_t effect;
    };
    const TCase cases[] = {
        {"one to one", false, 0, 1, White, fxBlend},
        {"scaled, nearest", false, 0, 1.5f, White, fxBlend},
        {"scaled, linear", true, 0, 1.7f, White, fxBlend},
        {"tinted", true, 0, 1, 0xFF80C040, fxBlend},
        {"turned", true, 0.5f, 1.2f, White, fxBlend},
        {"translucent", false, 0, 1, 0x80FFFFFF, fxBlend},
        {"added", false, 0, 1, White, fxAdd},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.name);
        std::vector<uint32_t> frames[2];
        for (int i = 0; i < 2; ++i) {
            device.Canvas().antialias = test.antialias;
            Frame(0xFF336699, [&](TAsphyreCanvas& c) {
                c.Draw(images.Find("quarters"), 0, 90, 90);  // something under it to blend with
                c.DrawRotate(i == 0 ? opaque : almost, 0, 100.5f, 100.5f, test.angle, test.scale, test.scale,
                             test.color, test.effect);
            });
            frames[i] = pixels;
        }
        EXPECT_TRUE(frames[0] == frames[1]);
    }
}

// SDL's software renderer on a surface of its own, as the picture it would make.
class TSoftwareReference {
public:
    explicit TSoftwareReference(bool antialias = false) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_RGB888);
        if (surface_ != nullptr) renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (renderer_ != nullptr) RegisterRenderer(renderer_);
        canvas_.SetRenderer(renderer_);
        canvas_.antialias = antialias;
    }
    ~TSoftwareReference() {
        if (renderer_ != nullptr) {
            SDL_DestroyRenderer(renderer_);
            UnregisterRenderer(renderer_);
        }
        if (surface_ != nullptr) SDL_FreeSurface(surface_);
    }
    bool Ready() const { return renderer_ != nullptr; }
    template <typename Draw>
    void Render(TColor background, Draw draw) {
        SDL_SetRenderDrawColor(renderer_, uint8_t(background >> 16), uint8_t(background >> 8), uint8_t(background), 255);
        SDL_RenderClear(renderer_);
        draw(canvas_);
        SDL_RenderFlush(renderer_);
    }
    TColor At(int x, int y) const {
        return static_cast<const uint32_t*>(surface_->pixels)[size_t(y) * size_t(surface_->pitch / 4) + size_t(x)] |
               0xFF000000u;
    }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    TAsphyreCanvas canvas_;
};

// 32 x 32 in 8 x 8 blocks of one colour and alpha each (alpha 40 to 255).
std::unique_ptr<TAsphyreImage> Blocks() {
    TImageData data;
    data.patternWidth = data.visibleWidth = data.textureWidth = 32;
    data.patternHeight = data.visibleHeight = data.textureHeight = 32;
    data.patternCount = 1;
    std::vector<uint32_t> pixels(32 * 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const uint32_t block = uint32_t((y / 8) * 4 + x / 8);
            const uint32_t alpha = block % 3 == 0 ? 255 : 40 + block * 13;
            pixels[size_t(y * 32 + x)] = alpha << 24 | (block * 2654435761u >> 8 & 0xFFFFFFu);
        }
    }
    data.textures = {pixels};
    return std::make_unique<TAsphyreImage>("blocks", std::move(data));
}

// Turned and sheared sprites on the headless picture are drawn by the game's own quad
// mapper; against SDL's software renderer on a surface of its own, every pixel inside a
// block is the same (the same colour arithmetic), and only pixels beside an edge or a
// block seam may differ (coverage and texel choice at a boundary).
TEST_F(CanvasTest, TurnedSpritesMatchTheSoftwareRenderersPicture) {
    images.Add(Blocks());
    TAsphyreImage* blocks = images.Find("blocks");
    TSoftwareReference reference;
    ASSERT_TRUE(reference.Ready());

    struct TCase {
        const char* name;
        TQuad quad;
        TColor color;
        uint32_t effect;
        TIntRect clip;
    };
    const auto turned = [](float cx, float cy, float angle, float scale) {
        const float c = std::cos(angle) * scale, s = std::sin(angle) * scale;
        TQuad q;
        const TPoint2 corners[4] = {{-16, -16}, {16, -16}, {16, 16}, {-16, 16}};
        for (size_t i = 0; i < 4; ++i) q[i] = {cx + corners[i].x * c - corners[i].y * s, cy + corners[i].x * s + corners[i].y * c};
        return q;
    };
    const TCase cases[] = {
        {"turned and scaled", turned(200.3f, 150.6f, 0.52f, 3), White, fxBlend, NoClipRect},
        {"tinted and translucent", turned(400, 300, 2.3f, 2.5f), 0xA0C0FF60, fxBlend, NoClipRect},
        {"added", turned(300, 250, -0.9f, 4), 0xC0FFFFFF, fxAdd, NoClipRect},
        {"copied", turned(500, 200, 1.1f, 2), 0xFF80FF80, fxNone, NoClipRect},
        {"sheared", {TPoint2{100, 400}, TPoint2{220, 420}, TPoint2{260, 540}, TPoint2{140, 520}}, White, fxBlend,
         NoClipRect},
        {"clipped", turned(200, 300, 0.7f, 4), White, fxBlend, TIntRect{150, 250, 230, 330}},
    };
    const TColor background = 0xFF336699;
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.name);
        const auto draw = [&](TAsphyreCanvas& c) {
            c.SetClipRect(test.clip);
            c.TexMap(blocks, 0, test.quad, SameColor4(test.color), test.effect);
            c.SetClipRect(NoClipRect);
        };
        Frame(background, draw);
        reference.Render(background, draw);
        const auto expected = [&](int x, int y) { return reference.At(x, y); };
        // Texel coordinates of a pixel centre, from the quad's corners 0, 1 and 3.
        const TQuad& q = test.quad;
        const float e1x = q[1].x - q[0].x, e1y = q[1].y - q[0].y, e2x = q[3].x - q[0].x, e2y = q[3].y - q[0].y;
        const float det = e1x * e2y - e1y * e2x;
        // Two texels or more from the edges of its block: SDL's triangle filler places
        // texels up to about a texel off.
        const auto inBlock = [](float t) {
            const float within = t - 8 * std::floor(t / 8);
            return t > 0 && t < 32 && within > 2 && within < 6;
        };
        const TIntRect& clip = test.clip;
        int compared = 0, differing = 0, covered = 0;
        bool mismatch = false;
        for (int y = 0; y < 600; ++y) {
            for (int x = 0; x < 800; ++x) {
                const TColor want = expected(x, y);
                covered += want != background;
                differing += At(x, y) != want;
                const float dx = float(x) + 0.5f - q[0].x, dy = float(y) + 0.5f - q[0].y;
                const float u = 32 * (dx * e2y - dy * e2x) / det, v = 32 * (e1x * dy - e1y * dx) / det;
                const bool inClip = x >= clip.left + 2 && x < clip.right - 2 && y >= clip.top + 2 && y < clip.bottom - 2;
                if (!inBlock(u) || !inBlock(v) || !inClip) continue;
                ++compared;
                if (At(x, y) != want && !mismatch) {
                    ADD_FAILURE() << x << "," << y << ": " << std::hex << At(x, y) << " for " << want;
                    mismatch = true;
                }
            }
        }
        EXPECT_GT(compared, 500);
        EXPECT_LT(differing, covered / 4) << "most pixels the same";
    }
}

// Upright, unscaled sprites on whole pixels are drawn by the game itself on the headless
// picture: every pixel as SDL's software renderer makes it, plain, tinted, translucent,
// added or copied, clipped or partly off screen.
TEST_F(CanvasTest, UnscaledSpritesMatchTheSoftwareRendererExactly) {
    images.Add(Blocks());
    TAsphyreImage* blocks = images.Find("blocks");
    TSoftwareReference reference;
    ASSERT_TRUE(reference.Ready());
    const auto draw = [&](TAsphyreCanvas& c) {
        c.Draw(blocks, 0, 100, 100);
        c.Draw(blocks, 0, 117, 109);  // over the first, its translucent blocks on both
        c.Draw(blocks, 0, -10, 590);  // partly off the picture
        c.SetClipRect({305, 205, 321, 229});
        c.Draw(blocks, 0, 300, 200);
        c.SetClipRect(NoClipRect);
        c.DrawColor(blocks, 0, 400, 100, 0xFFC0FF60);  // tinted
        c.DrawColor(blocks, 0, 410, 110, 0x90FFFFFF);  // translucent
        c.DrawColor(blocks, 0, 420, 120, 0xA080C0FF, fxAdd);
        c.DrawColor(blocks, 0, 500, 100, 0xFFFFFFFF, fxAdd);
        c.DrawColor(blocks, 0, 510, 300, 0xFF80FF80, fxNone);
        c.Draw(images.Find("two"), 0, 600, 100);  // an opaque picture
    };
    Frame(0xFF336699, draw);
    reference.Render(0xFF336699, draw);
    int mismatches = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) mismatches += At(x, y) != reference.At(x, y);
    EXPECT_EQ(mismatches, 0);
    EXPECT_NE(At(110, 110), 0xFF336699u) << "something was drawn";
}

// Every texel its own colour and alpha (opaque, clear and in between), 45 x 37 with a
// visible part of 39 x 31 at (3, 3): a stretch that takes the wrong texel, or the wrong
// source rectangle out of a texture of odd size, shows.
std::unique_ptr<TAsphyreImage> Speckles() {
    TImageData data;
    data.patternWidth = data.textureWidth = 45;
    data.patternHeight = data.textureHeight = 37;
    data.visibleWidth = 39;
    data.visibleHeight = 31;
    data.patternCount = 1;
    std::vector<uint32_t> pixels(45 * 37);
    for (size_t i = 0; i < pixels.size(); ++i) {
        const uint32_t hash = uint32_t(i) * 2654435761u;
        const uint32_t alpha = i % 5 == 0 ? 255 : i % 7 == 0 ? 0 : hash >> 24;
        pixels[i] = alpha << 24 | (hash >> 4 & 0xFFFFFFu);
    }
    data.textures = {pixels};
    return std::make_unique<TAsphyreImage>("speckles", std::move(data));
}

// Upright sprites drawn at another size or off whole pixels (a dialog panel stretched to
// its form) are stretched once by the game and kept; the picture is SDL's software
// renderer's own, pixel for pixel, in the first frame and in the next that reuses the
// stretch, where it falls back to the renderer too (clipped, partly off the picture).
TEST_F(CanvasTest, StretchedSpritesMatchTheSoftwareRendererExactly) {
    images.Add(Speckles());
    TAsphyreImage* speckles = images.Find("speckles");
    device.Canvas().antialias = true;
    TSoftwareReference reference(true);
    ASSERT_TRUE(reference.Ready());
    const auto draw = [&](TAsphyreCanvas& c) {
        c.TexMap(speckles, 0, QuadFromRect(100.6f, 80.3f, 101.4f, 80.6f), SameColor4(White));  // larger
        c.TexMap(speckles, 0, QuadFromRect(300, 90, 23.5f, 17), SameColor4(White));              // smaller
        c.TexMap(speckles, 0, QuadFromRect(400, 100, 60, 90), SameColor4(0xA0C0FF60));          // tinted, translucent
        c.TexMap(speckles, 0, QuadFromRect(500, 100, 70, 50), SameColor4(0xC0FFFFFF), fxAdd);
        c.TexMap(speckles, 0, QuadFromRect(600, 100, 80, 20), SameColor4(0xFF80FF80), fxNone);
        c.TexMap(speckles, 0, QuadFromRect(500.7f, 300.2f, 39, 31), SameColor4(White));        // own size, off pixels
        c.TexMap(speckles, 0, QuadFromRect(110, 100, 80, 60), SameColor4(White));              // over the first
        c.SetClipRect({320, 320, 380, 360});
        c.TexMap(speckles, 0, QuadFromRect(300, 300, 100, 100), SameColor4(White));  // clipped
        c.SetClipRect(NoClipRect);
        c.TexMap(speckles, 0, QuadFromRect(760, 560, 80, 60), SameColor4(White));  // partly off the picture
    };
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        Frame(0xFF336699, draw);
        reference.Render(0xFF336699, draw);
        int mismatches = 0;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x) mismatches += At(x, y) != reference.At(x, y);
        EXPECT_EQ(mismatches, 0);
        EXPECT_NE(At(150, 120), 0xFF336699u) << "something was drawn";
    }
}

// A sprite shading from its top colour to its bottom one (a font's gradient) is drawn by
// the game a row at a time on the headless picture; SDL's software renderer spreads the
// colour with its triangle filler. Inside each block every channel is the same but for
// the renderer's rounding; at a block seam the triangle filler may take the texel beside.
TEST_F(CanvasTest, ShadedSpritesMatchTheSoftwareRendererToARoundingStep) {
    images.Add(Blocks());
    TAsphyreImage* blocks = images.Find("blocks");
    TSoftwareReference reference;
    ASSERT_TRUE(reference.Ready());
    struct TCase {
        int left, top;
        TColor topColor, bottomColor;
        uint32_t effect;
    };
    const TCase cases[] = {
        {100, 100, 0xFFFFFFFF, 0xFF202020, fxBlend},
        {200, 120, 0xFF8A4B2D, 0xFF5C2E1B, fxBlend},  // a label's font
        {300, 140, 0x20FFC0FF, 0xF0FF4010, fxBlend},  // translucent to nearly opaque
        {400, 160, 0xFF0000FF, 0x40FF0000, fxAdd},
        {500, 180, 0xFF00FF00, 0xFFFF00FF, fxNone},
    };
    const TColor background = 0xFF336699;
    const auto draw = [&](TAsphyreCanvas& c) {
        for (const TCase& test : cases)
            c.TexMap(blocks, 0, QuadFromRect(float(test.left), float(test.top), 32, 32),
                     {test.topColor, test.topColor, test.bottomColor, test.bottomColor}, test.effect);
    };
    Frame(background, draw);
    reference.Render(background, draw);
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.left);
        int worst = 0, compared = 0;
        for (int y = test.top; y < test.top + 32; ++y) {
            for (int x = test.left; x < test.left + 32; ++x) {
                if ((x - test.left) % 8 == 0 || (x - test.left) % 8 == 7 || (y - test.top) % 8 == 0 ||
                    (y - test.top) % 8 == 7)
                    continue;
                ++compared;
                const TColor got = At(x, y), want = reference.At(x, y);
                for (int shift = 0; shift < 24; shift += 8)
                    worst = std::max(worst, std::abs(int((got >> shift) & 0xFF) - int((want >> shift) & 0xFF)));
            }
        }
        EXPECT_EQ(compared, 16 * 36);
        EXPECT_LE(worst, 2) << "the most any channel differs";
        EXPECT_NE(At(test.left + 9, test.top + 1), At(test.left + 9, test.top + 6)) << "the block shades downwards";
    }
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
