// The built game folder holds a template for every effect the game starts, each drawn
// from patterns that the particle texture has.
#include <string>

#include <gtest/gtest.h>

#include "particles/XParticles.h"
#include "shell/platform/Canvas.h"
#include "shell/platform/Images.h"
#include "TestSupport.h"

namespace tortivane {
namespace {

// A failed open is reported with the file's name but the archive is still returned, so the checks
// in the caller run on.
TASDb OpenBuilt(const std::string& name) {
    TASDb archive;
    archive.SetFileName(test::BuiltGameFolder() + "/data/" + name);
    EXPECT_TRUE(archive.Open()) << name;
    return archive;
}

TEST(ParticleContentTest, EveryEffectTheGameStartsIsThereAndFitsTheTexture) {
    const TASDb data = OpenBuilt("data.fgg"), gdata = OpenBuilt("gdata.fgg");
    TAsphyreImages images;
    ASSERT_TRUE(images.LoadFromArchive(data));
    // Guards the access to item 9 below. The name check then catches a picture list whose order
    // has shifted.
    ASSERT_GT(images.Count(), 9);
    TAsphyreImage* texture = images.Item(9);
    ASSERT_EQ(texture->Name(), "particle");

    TAsphyreCanvas canvas;
    TXParticleManager manager(canvas, texture);
    // Both archives go into one manager, so an effect is found by name whichever of the two holds
    // it.
    manager.LoadAll(data);
    manager.LoadAll(gdata);

    // Effects the hint window and the cook school stop themselves, and the trail.
    const struct {
        const char* name;
        bool untilStopped;
    } effects[] = {
        {"find.pss", false},  {"shine.pss", false},     {"advice.pss", false}, {"hintcloud.pss", true},
        {"cake.pss", true},   {"food.pss", false},      {"equal.pss", false},  {"ingredient.pss", false},
        {"ex_1.pss", false},  {"ex_2.pss", false},      {"ex_3.pss", false},   {"ex_4.pss", false},
        {"ex_5.pss", false},
    };
    for (const auto& effect : effects) {
        // Adds the effect's name to each failure below, which would otherwise not say which round
        // of the loop it came from.
        SCOPED_TRACE(effect.name);
        const int index = manager.IndexOfTemplate(effect.name);
        // A missing template gives a negative index, which must not reach Template.
        ASSERT_GE(index, 0);
        const TXParticleParams& p = manager.Template(index);
        EXPECT_GE(p.patternStart, 0);
        // Patterns count from 0, so the last usable one is PatternCount() - 1.
        EXPECT_LT(p.patternStart, texture->PatternCount());
        EXPECT_LT(p.patternEnd, texture->PatternCount());
        EXPECT_GT(p.lifeA, 0);
        EXPECT_GT(p.lifeB, 0);
        // An emission time of 60 or more stands for an effect that runs until stopped. The check
        // works both ways: cake.pss must reach 60 and food.pss must stay below it.
        EXPECT_EQ(p.emissionTime >= 60, effect.untilStopped);

        // It shows something at once.
        const TXParticleHandle system = manager.SpawnByName(effect.name, {400, 300});
        ASSERT_TRUE(system);
        // Ten steps of 0.01 make a tenth of a second, by which time at least one particle must be
        // alive.
        for (int frame = 0; frame < 10; ++frame) manager.Update(0.01f);
        EXPECT_GT(system.Get()->ParticleCount(), 0);
        // Ends this system before the next effect is spawned, so the long-running ones do not pile
        // up and the final count can reach zero.
        system.Stop(true);
    }
    EXPECT_TRUE(manager.Template(manager.IndexOfTemplate("ingredient.pss")).relative);
    // Stopped systems are dropped during an update, so one more step runs before the count is
    // read.
    manager.Update(0.01f);
    EXPECT_EQ(manager.SystemCount(), 0);
}

}  // namespace
}  // namespace tortivane
