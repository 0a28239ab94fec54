// Kept sprite handles, and the topmost sprite under a point with the per-pixel test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "shell/video/AsphyreSprite.h"
#include "shell/platform/Device.h"
#include "shell/platform/Images.h"

namespace tortivane {
namespace {

// A 10 x 10 picture, two patterns side by side in a 20 x 10 texture. Pattern 0: the left
// half opaque, the right half clear, with two test pixels at the threshold's edge in the
// clear half: (7, 1) at alpha 20 and (8, 1) at alpha 21. Pattern 1: all clear.
std::unique_ptr<TAsphyreImage> HalfImage(const std::string& name) {
    TImageData data;
    data.patternWidth = data.patternHeight = data.visibleWidth = data.visibleHeight = 10;
    data.textureWidth = 20;
    data.textureHeight = 10;
    data.patternCount = 2;
    std::vector<uint32_t> pixels(200, 0x00FFFFFF);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 5; ++x) pixels[size_t(y * 20 + x)] = 0xFFFFFFFF;
    pixels[1 * 20 + 7] = 0x14FFFFFF;
    pixels[1 * 20 + 8] = 0x15FFFFFF;
    data.textures = {pixels};
    return std::make_unique<TAsphyreImage>(name, std::move(data));
}

class SpriteHitTest : public ::testing::Test {
protected:
    void SetUp() override { images.Add(HalfImage("half")); }

    // A sprite of the half picture at (100, 100).
    TSprite* Add(const std::string& name, int z) {
        auto* sprite = new TSprite(engine);
        sprite->SetName(name);
        sprite->SetImageName("half");
        sprite->SetX(100.7f);  // drawn at whole pixels, as here
        sprite->SetY(100.2f);
        sprite->SetZ(z);
        return sprite;
    }

    std::string TopAt(float x, float y) {
        const TSprite* top = engine.TopmostAt(x, y);
        return top ? top->Name() : "none";
    }

    TAsphyreImages images;
    TAsphyreCanvas canvas;
    TSpriteEngine engine{images, canvas};
};

// How a sprite is drawn: draw mode, turn, scale, mirror and flip.
struct TPose {
    int drawMode;
    float angle, scaleX, scaleY;
    bool mirror, flip;
    void ApplyTo(TSprite& sprite) const {
        sprite.SetDrawMode(drawMode);
        sprite.angle = angle;
        sprite.scaleX = scaleX;
        sprite.scaleY = scaleY;
        sprite.mirror = mirror;
        sprite.flip = flip;
    }
};

class TNamed : public TSprite {
public:
    using TSprite::TSprite;
    int extra = 42;
};

TEST_F(SpriteHitTest, AHandleReadsAsNoneOnceItsSpriteDiedOrWasFreed) {
    TSprite* dying = Add("dying", 1);
    TSprite* killed = Add("killed", 1);
    auto* named = new TNamed(engine);
    named->SetName("cursor");
    const TSpriteHandle dyingHandle = dying, killedHandle = killed;
    const TSpriteHandleOf<TNamed> namedHandle = named;
    ASSERT_EQ(dyingHandle.Get(), dying);
    EXPECT_EQ(namedHandle->extra, 42) << "a typed handle gives its own class";

    dying->Dead();
    EXPECT_EQ(dyingHandle.Get(), nullptr) << "dead, though not yet purged";
    EXPECT_TRUE(dyingHandle == nullptr);
    engine.Dead();
    EXPECT_FALSE(dyingHandle.Alive()) << "purged";

    engine.KillAllExcept("cursor");
    EXPECT_FALSE(killedHandle) << "a mode change frees it";
    EXPECT_TRUE(namedHandle) << "the kept sprite stays";

    auto local = std::make_unique<TSpriteEngine>(images, canvas);
    const TSpriteHandle orphan = new TSprite(*local);
    local.reset();
    EXPECT_FALSE(orphan.Alive()) << "the engine's end frees it";
    EXPECT_FALSE(TSpriteHandle().Alive());
}

TEST_F(SpriteHitTest, TheTopmostFollowsDepthAndDrawingOrderAndSkipsClearPixels) {
    TSprite* low = Add("low", 1);
    Add("high", 5);
    EXPECT_EQ(TopAt(102, 105), "high") << "the higher depth, although made later";
    EXPECT_EQ(TopAt(107, 105), "none") << "both clear there";
    low->SetX(104);
    EXPECT_EQ(TopAt(107, 105), "low") << "the top one is clear there: the press goes through";

    // Equal depths: a sprite made later goes under the earlier ones, as it is drawn.
    Add("under", 5);
    EXPECT_EQ(TopAt(102, 105), "high");
    TSprite* over = Add("over", 7);
    over->SetZ(5);  // re-sorted: now drawn before "high" and "under"
    EXPECT_EQ(TopAt(102, 105), "high");
}

TEST_F(SpriteHitTest, TheAlphaThresholdAndTheFilterDecide) {
    TSprite* sprite = Add("a", 1);
    EXPECT_EQ(TopAt(107, 101), "none") << "alpha 20 is not above the threshold";
    EXPECT_EQ(TopAt(108, 101), "a") << "alpha 21 is";
    EXPECT_EQ(engine.TopmostAt(107, 101, {}, 10), sprite) << "a lower threshold";
    Add("b", 2);
    const auto onlyA = [](const TSprite& s) { return s.Name() == "a"; };
    EXPECT_EQ(engine.TopmostAt(102, 105, onlyA), sprite);
}

TEST_F(SpriteHitTest, NothingThatIsNotDrawnIsHit) {
    struct TCase {
        const char* what;
        void (*change)(TSprite&);
    };
    const TCase cases[] = {
        {"invisible", [](TSprite& s) { s.visible = false; }},
        {"dead", [](TSprite& s) { s.Dead(); }},
        {"culled", [](TSprite& s) { s.cullRect = {0, 0, 50, 50}; }},
        {"no picture", [](TSprite& s) { s.SetImageName("missing"); }},
        {"a clear pattern", [](TSprite& s) { s.SetPatternIndex(1); }},
        {"scaled to nothing", [](TSprite& s) { s.SetDrawMode(1); s.scaleX = 0; }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TSprite* sprite = Add("a", 1);
        ASSERT_EQ(TopAt(102, 105), "a");
        c.change(*sprite);
        EXPECT_EQ(TopAt(102, 105), "none");
        engine.KillAllExcept("");
    }
}

TEST_F(SpriteHitTest, TurnedScaledAndMirroredSpritesAreHitWhereTheyAreDrawn) {
    constexpr float quarter = std::numbers::pi_v<float> / 2;
    struct TCase {
        const char* what;
        TPose pose;
        float hitX, hitY;    // opaque as drawn
        float missX, missY;  // clear as drawn
    };
    const TCase cases[] = {
        // A quarter turn clockwise about the centre (105, 105): the opaque left half
        // comes to lie in the top half.
        {"turned", {1, quarter, 1, 1, false, false}, 108, 102, 102, 108},
        // Twice the size about the centre: it reaches 5 pixels further out, and the
        // alpha-21 pixel at (108, 101) moves away from that point.
        {"scaled about the centre", {1, 0, 2, 2, false, false}, 96, 105, 108, 101},
        // Three times as wide from the top left: the opaque half ends at 115.
        {"scaled from the corner", {2, 0, 3, 1, false, false}, 113, 105, 116, 105},
        {"mirrored", {0, 0, 1, 1, true, false}, 108, 105, 102, 105},
        {"mirrored and turned", {1, quarter, 1, 1, true, false}, 108, 108, 108, 102},
        {"flipped and scaled", {2, 0, 1, 2, false, true}, 102, 119, 107, 105},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TSprite* sprite = Add("a", 1);
        c.pose.ApplyTo(*sprite);
        EXPECT_EQ(TopAt(c.hitX, c.hitY), "a");
        EXPECT_EQ(TopAt(c.missX, c.missY), "none");
        engine.KillAllExcept("");
    }
}

// The test is the inverse of the drawing: over a frame drawn by the renderer, every
// pixel the sprite lit is a hit and every pixel it left black is not, but along the
// picture's edges, where the software rasteriser samples up to half a texel off (half a
// texel is a few pixels on a sprite scaled up).
TEST(SpriteHitAgainstTheFrame, TheHitAreaIsThePictureAsTheRendererDrawsIt) {
    TAsphyreDevice device;
    device.headless = true;
    ASSERT_TRUE(device.Initialize());
    device.Canvas().antialias = false;
    TAsphyreImages images;
    images.Add(HalfImage("half"));
    struct TCase {
        const char* what;
        TPose pose;
    };
    const TCase cases[] = {
        {"turned and scaled", {1, 0.5f, 4, 3, false, false}},
        {"turned, mirrored and flipped", {1, -2.0f, 3, 5, true, true}},
        {"scaled from the corner, mirrored", {2, 0, 4.5f, 2.5f, true, false}},
        {"plain, flipped", {0, 0, 1, 1, false, true}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TSpriteEngine engine(images, device.Canvas());
        auto* sprite = new TSprite(engine);
        sprite->SetImageName("half");
        sprite->SetX(380);
        sprite->SetY(280);
        c.pose.ApplyTo(*sprite);
        device.onRender = [&] { engine.Draw(); };
        device.Render(0xFF000000);
        device.Present();
        std::vector<uint32_t> pixels;
        int width = 0, height = 0;
        ASSERT_TRUE(device.ReadPresentedPixels(pixels, width, height));
        const auto hit = [&](int x, int y) { return sprite->HitTest(float(x) + 0.5f, float(y) + 0.5f, HitAlphaThreshold); };
        // A pixel is on an edge when the test answers both ways within half a texel of it.
        const int reach = int(std::ceil(std::max(c.pose.scaleX, c.pose.scaleY) / 2)) + 1;
        const auto onEdge = [&](int x, int y) {
            const bool here = hit(x, y);
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx)
                    if (hit(x + dx, y + dy) != here) return true;
            return false;
        };
        int lit = 0, inside = 0;
        for (int y = 200; y < 400; ++y) {
            for (int x = 300; x < 500; ++x) {
                const bool drawn = (pixels[size_t(y * width + x)] & 0xFF) > 128;
                lit += drawn;
                if (drawn != hit(x, y) && !onEdge(x, y)) ++inside;
            }
        }
        EXPECT_GT(lit, 40);
        EXPECT_EQ(inside, 0) << "pixels that differ away from the edges, of " << lit << " lit";
    }
}

}  // namespace
}  // namespace tortivane
