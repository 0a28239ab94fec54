// The manager: templates from archives, spawning by name, the system limit, the order
// of removal, and kept handles that outlive their systems.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "particles/XParticles.h"
#include "shell/formats/ArchiveWriter.h"
#include "shell/platform/Canvas.h"

namespace tortivane {
namespace {

// A burst: emits for 0.1 s, particles live 0.5 s.
TXParticleParams Burst() {
    TXParticleParams p;
    p.drawEffect = 1284;
    p.emissionRate = 100;
    p.emissionTime = 0.1f;
    p.lifeA = p.lifeB = 0.5f;
    p.middleTime = 0.5f;
    p.scaleStart = p.scaleMiddle = p.scaleEnd = 1;
    p.colourStart = p.colourMiddle = p.colourEnd = 0xFFFFFFFF;
    p.patternEnd = -1;
    return p;
}

TXParticleParams NeverEmits() {
    TXParticleParams p = Burst();
    p.emissionTime = 0;
    return p;
}

TASDb ArchiveOf(const std::vector<TArchiveEntry>& entries) {
    TASDb archive;
    EXPECT_TRUE(archive.OpenFromMemory(BuildArchive(entries)));
    return archive;
}

class ParticleManagerTest : public ::testing::Test {
protected:
    TAsphyreCanvas canvas_;  // no renderer: drawing does nothing
    TXParticleManager manager_{canvas_, nullptr};
};

TEST_F(ParticleManagerTest, LoadsLowerCasePssRecordsAndFindsThemIgnoringCase) {
    const std::vector<uint8_t> burst = EncodeParticleRecord(Burst());
    const TASDb archive = ArchiveOf({
        {"HintCloud.pss", 2, burst},
        {"shout.PSS", 2, burst},  // extension not in lower case: not loaded
        {"find.Pss", 2, burst},
        {"notes.txt", 2, burst},
        {"particle", RecordTypeImage, {}},
        {"short.pss", 2, std::vector<uint8_t>(burst.begin(), burst.begin() + 24)},
    });
    EXPECT_EQ(manager_.LoadAll(archive), 2);
    ASSERT_EQ(manager_.TemplateCount(), 2);
    EXPECT_EQ(manager_.TemplateName(0), "hintcloud.pss");
    EXPECT_EQ(manager_.Template(0), Burst());
    // Cut after the life's first bound: the rest reads as 0.
    EXPECT_EQ(manager_.Template(1).emissionTime, Burst().emissionTime);
    EXPECT_EQ(manager_.Template(1).lifeB, 0.0f);

    EXPECT_TRUE(manager_.SpawnByName("HINTCLOUD.PSS", {100, 100}));
    EXPECT_TRUE(manager_.SpawnByName("hintcloud.pss", {100, 100}));
    EXPECT_FALSE(manager_.SpawnByName("shout.pss", {100, 100}));
    EXPECT_FALSE(manager_.SpawnByName("find.pss", {100, 100}));
    EXPECT_FALSE(manager_.SpawnByName("", {100, 100}));
    EXPECT_EQ(manager_.SystemCount(), 2);
}

TEST_F(ParticleManagerTest, UnreadableRecordsStillAddAZeroTemplateAndTheFirstOfANameWins) {
    // The digest is checked when the record is read, so damage one record's stored bytes.
    std::vector<uint8_t> bytes = BuildArchive({{"bad.pss", 2, EncodeParticleRecord(Burst())}});
    bytes[ArchiveHeaderSize + RecordHeaderSize + 4] ^= 0xFF;
    TASDb damaged;
    ASSERT_TRUE(damaged.OpenFromMemory(bytes));
    EXPECT_EQ(manager_.LoadAll(damaged), 1);
    EXPECT_EQ(manager_.Template(0), TXParticleParams{});
    // It never emits, so its system ends at the next update.
    ASSERT_TRUE(manager_.SpawnByName("bad.pss", {0, 0}));
    manager_.Update(0.01f);
    EXPECT_EQ(manager_.SystemCount(), 0);

    manager_.AddTemplate("twice.pss", Burst());
    manager_.AddTemplate("TWICE.pss", NeverEmits());
    EXPECT_EQ(manager_.IndexOfTemplate("Twice.PSS"), 1);
    EXPECT_EQ(manager_.IndexOfTemplate("missing.pss"), -1);
}

TEST_F(ParticleManagerTest, AHundredSystemsAtMost) {
    const int burst = manager_.AddTemplate("burst.pss", Burst());
    for (int i = 0; i < TXParticleManager::MaxSystems; ++i) ASSERT_TRUE(manager_.Spawn(burst, {10, 10})) << i;
    EXPECT_FALSE(manager_.SpawnByName("burst.pss", {10, 10}));
    EXPECT_FALSE(manager_.Spawn(-1, {10, 10}));
    EXPECT_EQ(manager_.SystemCount(), 100);
    EXPECT_EQ(manager_.GetSystem(100), nullptr);
    EXPECT_EQ(manager_.GetSystem(-1), nullptr);
}

TEST_F(ParticleManagerTest, AnEndedSystemGivesItsPlaceToTheLast) {
    manager_.AddTemplate("burst.pss", Burst());
    manager_.AddTemplate("still.pss", NeverEmits());
    manager_.SpawnByName("still.pss", {0, 0}).SetName("a");
    manager_.SpawnByName("burst.pss", {0, 0}).SetName("b");
    manager_.SpawnByName("burst.pss", {0, 0}).SetName("c");
    manager_.Update(0.05f);
    ASSERT_EQ(manager_.SystemCount(), 2);
    EXPECT_EQ(manager_.GetSystem(0)->Name, "c");
    EXPECT_EQ(manager_.GetSystem(1)->Name, "b");
    // The system that moved into the freed place was updated once, like the others.
    EXPECT_EQ(manager_.GetSystem(0)->EmitAge, 0.05f);
    EXPECT_EQ(manager_.GetSystem(0)->ParticleCount(), 5);
    EXPECT_EQ(manager_.LiveParticles(), 10);
    // Emitting 0.1 s (only the first frame emits: the second reaches the time), then
    // draining for the particles' 0.5 s life.
    for (int frame = 0; frame < 8; ++frame) manager_.Update(0.05f);
    EXPECT_EQ(manager_.SystemCount(), 2);
    EXPECT_EQ(manager_.LiveParticles(), 10);
    for (int frame = 0; frame < 4; ++frame) manager_.Update(0.05f);
    EXPECT_EQ(manager_.SystemCount(), 0);
}

TEST_F(ParticleManagerTest, KeptHandlesGoQuietWhenTheirSystemEnds) {
    manager_.AddTemplate("burst.pss", Burst());
    const TXParticleHandle ended = manager_.SpawnByName("burst.pss", {50, 50});
    ASSERT_TRUE(ended.Alive());
    ended.Stop(true);
    manager_.Update(0.01f);
    ASSERT_EQ(manager_.SystemCount(), 0);
    EXPECT_FALSE(ended.Alive());
    EXPECT_EQ(ended.Get(), nullptr);

    // A new system (perhaps where the old one lay in memory) is not touched through the
    // old handle.
    const TXParticleHandle running = manager_.SpawnByName("burst.pss", {200, 200});
    ended.SetPosition({0, 0});
    ended.Stop(true);
    ended.SetName("dontpaint");
    ended.Draw(canvas_, 0, 0);
    manager_.Update(0.01f);
    ASSERT_EQ(manager_.SystemCount(), 1);
    EXPECT_TRUE(running.Get()->Emitting());
    EXPECT_EQ(running.Get()->Position.x, 200);
    EXPECT_EQ(running.Get()->Name, "");
    EXPECT_EQ(running.Get()->ParticleCount(), 1);

    // While it runs, the handle moves and stops it.
    running.SetPosition({300, 120});
    EXPECT_EQ(manager_.GetSystem(0)->Position.x, 300);
    running.Stop(false);
    EXPECT_FALSE(manager_.GetSystem(0)->Emitting());
}

TEST(ParticleHandleTest, HandlesOutliveClearAndTheManager) {
    TAsphyreCanvas canvas;
    TXParticleHandle kept;
    {
        TXParticleManager manager(canvas, nullptr);
        manager.AddTemplate("burst.pss", Burst());
        const TXParticleHandle cleared = manager.SpawnByName("burst.pss", {1, 1});
        manager.Clear();
        EXPECT_FALSE(cleared.Alive());
        EXPECT_EQ(manager.TemplateCount(), 0);
        EXPECT_FALSE(manager.SpawnByName("burst.pss", {1, 1}));

        manager.AddTemplate("burst.pss", Burst());
        kept = manager.SpawnByName("burst.pss", {1, 1});
        EXPECT_TRUE(kept.Alive());
    }
    EXPECT_FALSE(kept.Alive());
    kept.Stop(true);
    kept.SetPosition({5, 5});
}

}  // namespace
}  // namespace tortivane
