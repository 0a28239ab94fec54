// Drawing on the headless device: culling at the screen's edges, the drawing order of a
// system's particles, and systems named "dontpaint".
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "particles/XParticles.h"
#include "shell/platform/Device.h"
#include "shell/platform/Images.h"

namespace tortivane {
namespace {

// Renders particle systems over black on a headless device and checks single pixels of the result.
// Each test sets up a system or a manager with 32-pixel squares and hands Frame a callback; Frame
// renders, presents and reads the picture into the shared pixel buffer, where At looks pixels up.
// A probe therefore shows the latest Frame only and must follow one. The particles are opaque, so
// one exact colour tells which of them, if any, ended on top.
constexpr TColor Black = 0xFF000000, White = 0xFFFFFFFF, Red = 0xFFFF0000, Green = 0xFF00FF00;

// Half of the 32-pixel side is the 16-pixel margin that the culling cases probe from both sides,
// so another size here moves their limits.
std::unique_ptr<TAsphyreImage> WhiteSquare() {
    TImageData data;
    data.patternWidth = data.visibleWidth = data.textureWidth = 32;
    data.patternHeight = data.visibleHeight = data.textureHeight = 32;
    data.patternCount = 1;
    data.textures = {std::vector<uint32_t>(32 * 32, White)};
    return std::make_unique<TAsphyreImage>("particle", std::move(data));
}

// Emission rate and time stay 0, so particles come only from Emit unless a test sets both. Start,
// middle and end values are equal, so a particle looks the same at every age.
TXParticleParams Opaque(TColor colour, float scale) {
    TXParticleParams p;
    p.drawEffect = fxNone;
    p.lifeA = p.lifeB = 5;
    p.middleTime = 0.5f;
    p.scaleStart = p.scaleMiddle = p.scaleEnd = scale;
    p.colourStart = p.colourMiddle = p.colourEnd = colour;
    p.patternEnd = -1;
    return p;
}

class ParticleDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        device_.headless = true;
        // A fatal failure in SetUp makes gtest skip the test body.
        ASSERT_TRUE(device_.Initialize());
        device_.Canvas().antialias = false;
    }

    template <typename Draw>
    void Frame(Draw draw) {
        // The handler refers to this call's draw, so each Frame installs its own before Render.
        device_.onRender = [&] { draw(device_.Canvas()); };
        device_.Render(Black);
        device_.Present();
        int width = 0, height = 0;
        ASSERT_TRUE(device_.ReadPresentedPixels(pixels_, width, height));
    }
    // Rows are 800 pixels long: (400, 300) is index 240400. Alpha is forced to 255 so that only
    // the colour channels are compared.
    TColor At(int x, int y) const { return pixels_[size_t(y * 800 + x)] | 0xFF000000u; }

    // One particle, moved (with its system) so that its centre lies exactly at (x, y).
    static void PlaceOne(TXParticleSystem& system, float x, float y) {
        system.Emit();
        const TXParticle& q = system.Particle(system.ParticleCount() - 1);
        // Emit does not put the particle exactly on the system's position, so the shift is
        // measured from the particle itself. Earlier particles of the system shift too.
        system.Move({x - q.x, y - q.y}, true);
    }

    TAsphyreDevice device_;
    std::unique_ptr<TAsphyreImage> image_ = WhiteSquare();
    std::vector<uint32_t> pixels_;
};

TEST_F(ParticleDrawTest, SkipsParticlesMoreThanHalfTheImageOutsideTheScreen) {
    // Scaled 4 times, a particle's quad would reach well into the screen from outside;
    // only the centre, at most 16 pixels (half the image) beyond an edge, decides.
    const struct {
        float x, y;
        int probeX, probeY;
        bool drawn;
    } cases[] = {
        {-15.9f, 300, 10, 300, true},  {-16.1f, 300, 10, 300, false}, {815.9f, 300, 790, 300, true},
        {816.1f, 300, 790, 300, false}, {400, -15.9f, 400, 10, true},  {400, -16.1f, 400, 10, false},
        {400, 615.9f, 400, 590, true},  {400, 616.1f, 400, 590, false},
    };
    // The 128-pixel quad reaches 64 pixels from its centre. At x = -16.1 it would still cover up
    // to 47.9, so black at x = 10 can only mean that the particle was skipped.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "centre " << c.x << ", " << c.y);
        TXParticleRandom random;
        TXParticleSystem system(random);
        system.Params = Opaque(White, 4);
        system.Image = image_.get();
        PlaceOne(system, c.x, c.y);
        Frame([&](TAsphyreCanvas& canvas) { system.Draw(canvas, 0, 0); });
        EXPECT_EQ(At(c.probeX, c.probeY), c.drawn ? White : Black);
    }
}

TEST_F(ParticleDrawTest, NewestOnTopUnlessTheRecordAsksForTheReverse) {
    for (const bool newestFirst : {false, true}) {
        SCOPED_TRACE(newestFirst ? "drawn newest first" : "drawn in order");
        TXParticleRandom random;
        TXParticleSystem system(random);
        system.Params = Opaque(Red, 1);
        system.Params.drawNewestFirst = newestFirst;
        system.Image = image_.get();
        PlaceOne(system, 400, 300);
        // The red particle keeps the colour it was emitted with; the change reaches only the next
        // one. No update runs, so the start colour is the one drawn.
        system.Params.colourStart = Green;
        PlaceOne(system, 400, 300);
        Frame([&](TAsphyreCanvas& canvas) { system.Draw(canvas, 0, 0); });
        EXPECT_EQ(At(400, 300), newestFirst ? Red : Green);
    }
}

TEST_F(ParticleDrawTest, ADontpaintSystemIsAdvancedButNotDrawnByTheManager) {
    TXParticleManager manager(device_.Canvas(), image_.get());
    TXParticleParams p = Opaque(White, 1);
    p.emissionRate = 100;
    p.emissionTime = 1;
    const int index = manager.AddTemplate("ingredient.pss", p);
    const TXParticleHandle hidden = manager.Spawn(index, {200, 300});
    hidden.SetName("dontpaint");
    manager.Spawn(index, {600, 300});
    for (int frame = 0; frame < 3; ++frame) manager.Update(0.01f);
    ASSERT_EQ(hidden.Get()->ParticleCount(), 3);
    // The first particle is born in the first update and ages only in the other two: 2 x 0.01 s.
    EXPECT_FLOAT_EQ(hidden.Get()->Particle(0).age, 0.02f);

    Frame([&](TAsphyreCanvas&) { manager.Draw(); });
    EXPECT_EQ(At(200, 300), Black);
    EXPECT_EQ(At(600, 300), White);
    // Its owner draws it itself, at an offset if it likes.
    Frame([&](TAsphyreCanvas& canvas) { hidden.Draw(canvas, 0, 100); });
    // The offset moves the square from y = 300 to 400, where it spans about 384 to 416 and leaves
    // the old place black.
    EXPECT_EQ(At(200, 400), White);
    EXPECT_EQ(At(200, 300), Black);
}

}  // namespace
}  // namespace tortivane
