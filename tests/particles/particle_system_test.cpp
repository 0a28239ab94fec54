// One particle system on its own: the generator, emission counts and timing, the ages at
// which particles reach their middle and end values, colour clamping and trails.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "particles/XParticles.h"

namespace tortivane {
namespace {

constexpr uint32_t Opaque = 0xFF000000;

// A template that emits nothing by itself: particles live 2 s, reach their middle at 1 s.
TXParticleParams Still() {
    TXParticleParams p;
    p.drawEffect = 1284;
    p.lifeA = p.lifeB = 2;
    p.middleTime = 0.5f;
    p.scaleStart = p.scaleMiddle = p.scaleEnd = 1;
    p.colourStart = p.colourMiddle = p.colourEnd = 0xFFFFFFFF;
    p.patternEnd = -1;
    return p;
}

// Runs frames of the given lengths; gives the particles emitted in each.
std::vector<int> EmittedPerFrame(TXParticleSystem& system, const std::vector<float>& frames) {
    std::vector<int> emitted;
    for (float dt : frames) {
        const int before = system.ParticleCount();
        system.Update(dt);
        emitted.push_back(system.ParticleCount() - before);
    }
    return emitted;
}

TEST(ParticleRandomTest, FirstValuesFromStateZero) {
    TXParticleRandom random;
    EXPECT_EQ(random.State(), 0u);
    // state := state x 214013 + 2531011; a draw is (state >> 16) / 65535.
    const struct {
        uint32_t state;
        uint32_t high;
    } expected[] = {{2531011u, 38}, {505908858u, 7719}, {3539360597u, 54006}, {159719620u, 2437}};
    for (const auto& e : expected) {
        EXPECT_EQ(random.Next(), float(e.high) / 65535.0f);
        EXPECT_EQ(random.State(), e.state);
    }
    // A range takes the same draw whichever way round its bounds come.
    TXParticleRandom a, b;
    EXPECT_EQ(a.RandomRange(10, 20), b.RandomRange(20, 10));
    EXPECT_FLOAT_EQ(a.RandomRange(-1, 1), -1 + 2 * 7719 / 65535.0f);
    random.Seed(0xFFFFFFFFu);
    random.Next();
    EXPECT_EQ(random.State(), 0xFFFFFFFFu * 214013u + 2531011u);
}

TEST(ParticleSystemTest, EmissionCarriesItsRemainderRoundingHalvesToEven) {
    TXParticleRandom random;
    TXParticleParams p = Still();
    p.emissionRate = 30;
    p.emissionTime = 10;
    TXParticleSystem system(random);
    system.Params = p;
    system.Start();
    // 1.5 rounds to 2 leaving -0.5; then 1.0 gives 1; and so on.
    EXPECT_EQ(EmittedPerFrame(system, {0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f}),
              (std::vector<int>{2, 1, 2, 1, 2, 1}));
    EXPECT_EQ(system.EmitRemainder, 0.0f);
}

TEST(ParticleSystemTest, TheFrameThatReachesTheEmissionTimeEmitsNothing) {
    TXParticleRandom random;
    TXParticleParams p = Still();
    p.emissionRate = 4;
    p.emissionTime = 1.0f;
    TXParticleSystem system(random);
    system.Params = p;
    system.Start();
    EXPECT_EQ(EmittedPerFrame(system, {0.25f, 0.25f, 0.25f, 0.25f, 0.25f}), (std::vector<int>{1, 1, 1, 0, 0}));
    EXPECT_FALSE(system.Emitting());

    // No emission time: the system never emits.
    TXParticleSystem never(random);
    never.Params = Still();
    never.Params.emissionRate = 1000;
    never.Start();
    EXPECT_FALSE(never.Emitting());
    never.Update(0.1f);
    EXPECT_TRUE(never.Finished());
}

TEST(ParticleSystemTest, StopEndsEmissionAndClearKillsTheParticles) {
    TXParticleRandom random;
    TXParticleSystem system(random);
    system.Params = Still();
    system.Params.emissionRate = 100;
    system.Params.emissionTime = 5;
    system.Start();
    system.Update(0.1f);
    ASSERT_EQ(system.ParticleCount(), 10);
    system.Stop(false);
    system.Update(0.1f);
    EXPECT_EQ(system.ParticleCount(), 10);  // draining
    system.Stop(true);
    EXPECT_TRUE(system.Finished());
}

TEST(ParticleSystemTest, ParticlesReachMiddleValuesAtTheMiddleAgeAndHeadForTheEnd) {
    TXParticleRandom random;
    TXParticleParams p = Still();
    p.scaleStart = 1, p.scaleMiddle = 2, p.scaleEnd = 4;
    p.angleStart = 0, p.angleMiddle = 1, p.angleEnd = 3;
    p.colourStart = Opaque | 0x000000, p.colourMiddle = Opaque | 0x640000, p.colourEnd = Opaque | 0xC80000;  // red 0, 100, 200
    TXParticleSystem system(random);
    system.Params = p;
    system.Emit();
    const TXParticle& q = system.Particle(0);
    ASSERT_EQ(q.life, 2.0f);
    ASSERT_EQ(q.middle, 1.0f);

    for (int i = 0; i < 3; ++i) system.Update(0.25f);
    EXPECT_EQ(q.colour[2], 75.0f);  // three quarters of the way to the middle red
    system.Update(0.25f);           // age 1: the middle
    EXPECT_EQ(q.scale, 2.0f);
    EXPECT_EQ(q.angle, 1.0f);
    // The crossing frame already moves the colour toward the end, from where it stood.
    EXPECT_EQ(q.colourRate[2], 125.0f);
    for (int i = 0; i < 3; ++i) system.Update(0.25f);  // age 1.75, the last frame alive
    EXPECT_EQ(q.scale, 3.5f);  // on the line from 2 at age 1 to 4 at age 2
    EXPECT_EQ(q.angle, 2.5f);
    EXPECT_EQ(q.colour[2], 200.0f);
    system.Update(0.25f);  // age 2: it dies
    EXPECT_EQ(system.ParticleCount(), 0);
}

TEST(ParticleSystemTest, AlphaStopsAt254OnlyWhenAnUpdateOvershoots) {
    TXParticleParams p = Still();
    p.colourStart = 0x00000000;  // alpha and red rise from 0
    p.colourMiddle = p.colourEnd = 0xFFFF0000;
    const struct {
        const char* name;
        std::vector<float> frames;
        float alpha, red;
    } cases[] = {
        // Lands on 255 exactly at age 1.75 and stays.
        {"lands on 255", {0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f}, 255, 255},
        // Crossing at 1.1 from 229.5 heads for 255 at 1.9; a long frame to 1.95 overshoots.
        {"overshoots", {0.5f, 0.4f, 0.2f, 0.85f}, 254, 255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TXParticleRandom random;
        TXParticleSystem system(random);
        system.Params = p;
        system.Emit();
        for (float dt : c.frames) system.Update(dt);
        ASSERT_EQ(system.ParticleCount(), 1);
        EXPECT_EQ(system.Particle(0).colour[3], c.alpha);
        EXPECT_EQ(system.Particle(0).colour[2], c.red);
    }
}

TEST(ParticleSystemTest, RelativeDirectionPointsBehindTheMovement) {
    const struct {
        const char* name;
        bool relative;
        float vx, vy;
    } cases[] = {{"relative: left, behind", true, -100, 0}, {"absolute: down", false, 0, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TXParticleRandom random;
        TXParticleParams p = Still();
        p.relative = c.relative;
        p.direction = 0;  // down
        p.speedA = p.speedB = 100;
        p.emissionRate = 100;
        p.emissionTime = 10;
        TXParticleSystem system(random);
        system.Params = p;
        system.MoveTo({100, 300}, false);
        system.Start();
        for (int frame = 0; frame < 3; ++frame) {
            system.Position.x += 5;  // moving right, as the game moves a kept system
            system.Update(0.01f);
        }
        ASSERT_EQ(system.ParticleCount(), 3);
        const TXParticle& newest = system.Particle(2);
        EXPECT_NEAR(newest.vx, c.vx, 1e-3);
        EXPECT_NEAR(newest.vy, c.vy, 1e-3);
        // Born along the way the system moved in its frame, within the pixel of jitter.
        EXPECT_GE(newest.x, 110 - 1.0f - 1e-3f);
        EXPECT_LE(newest.x, 115 + 1.0f + 1e-3f);
    }
}

TEST(ParticleSystemTest, DamagedTemplatesNeverGiveParticlesThatAreNoNumbers) {
    // Middle time 0 would divide by zero, and life 0 with animation too.
    TXParticleRandom random;
    TXParticleParams p = Still();
    p.middleTime = 0;
    p.scaleMiddle = 3;
    p.patternStart = 0;
    p.patternEnd = 4;
    p.colourStart = 0x00000000;
    TXParticleSystem system(random);
    system.Params = p;
    system.Emit();
    system.Update(0.1f);
    const TXParticle& q = system.Particle(0);
    for (float v : {q.scale, q.scaleRate, q.angle, q.pattern, q.colour[0], q.colour[3], q.colourRate[3]})
        EXPECT_TRUE(std::isfinite(v));
}

}  // namespace
}  // namespace tortivane
