#include "shell/video/AsphyreSprite.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/platform/Images.h"

namespace tortivane {
namespace {

// Records what the engine does to it; optional hooks let Move or Dead act on the engine.
class TProbe : public TSprite {
public:
    TProbe(TSpriteEngine& engine, const std::string& name, int z, std::vector<std::string>* log,
           bool* destroyed = nullptr)
        : TSprite(engine), log_(log), destroyed_(destroyed) {
        SetName(name);
        SetZ(z);
    }
    ~TProbe() override {
        if (destroyed_) *destroyed_ = true;
    }
    void Move(float delta) override {
        TSprite::Move(delta);
        if (log_) log_->push_back("move " + Name());
        if (onMove) onMove();
    }
    void Draw() override {
        TSprite::Draw();
        if (log_) log_->push_back("draw " + Name());
    }
    void Dead() override {
        TSprite::Dead();
        if (onDead) onDead();
    }
    std::function<void()> onMove;
    std::function<void()> onDead;

private:
    std::vector<std::string>* log_;
    bool* destroyed_;
};

class SpriteEngineTest : public ::testing::Test {
protected:
    std::string Order() const {
        std::string out;
        for (int i = 0; i < engine.Count(); ++i) out += engine.Items(i)->Name();
        return out;
    }
    TProbe* Add(const std::string& name, int z) { return new TProbe(engine, name, z, &log); }

    TAsphyreImages images;
    TAsphyreCanvas canvas;
    TSpriteEngine engine{images, canvas};
    std::vector<std::string> log;
};

TEST_F(SpriteEngineTest, NewAndReZedSpritesGoBeforeEqualZ) {
    TProbe* a = Add("a", 5);
    Add("b", 1);
    Add("c", 5);
    TProbe* d = Add("d", 3);
    Add("e", 0);
    EXPECT_EQ(Order(), "ebdca");
    a->SetZ(5);  // unchanged Z keeps its place
    EXPECT_EQ(Order(), "ebdca");
    a->SetZ(3);
    EXPECT_EQ(Order(), "ebadc");
    d->SetZ(-2);
    EXPECT_EQ(Order(), "debac");
    // Sprites made at the default Z 0 stack under the earlier ones.
    new TProbe(engine, "f", 0, nullptr);
    EXPECT_EQ(Order(), "dfebac");
}

TEST_F(SpriteEngineTest, ItemsOutOfRangeIsNull) {
    Add("a", 0);
    EXPECT_NE(engine.Items(0), nullptr);
    EXPECT_EQ(engine.Items(1), nullptr);
    EXPECT_EQ(engine.Items(-1), nullptr);
    EXPECT_EQ(engine.FindByName("a"), engine.Items(0));
    EXPECT_EQ(engine.FindByName("b"), nullptr);
}

TEST_F(SpriteEngineTest, DeadSpritesAreQueuedOnceAndFreedByTheEngine) {
    bool destroyed = false;
    TProbe* doomed = new TProbe(engine, "doomed", 1, &log, &destroyed);
    Add("keeper", 2);
    doomed->Dead();
    doomed->Dead();  // a second call must not queue it again (it would be freed twice)
    EXPECT_TRUE(doomed->IsDead());

    engine.Move(0.01f);
    engine.Draw();
    EXPECT_EQ(log, (std::vector<std::string>{"move doomed", "move keeper", "draw doomed", "draw keeper"}));
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(engine.Count(), 2);

    engine.Dead();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(Order(), "keeper");
    engine.Dead();  // nothing left in the queue
    EXPECT_EQ(Order(), "keeper");
}

TEST_F(SpriteEngineTest, TheEngineFreesItsSpritesWhenDestroyed) {
    bool first = false, second = false;
    {
        TAsphyreImages localImages;
        TAsphyreCanvas localCanvas;
        TSpriteEngine local(localImages, localCanvas);
        new TProbe(local, "a", 0, nullptr, &first);
        TProbe* b = new TProbe(local, "b", 0, nullptr, &second);
        b->Dead();  // queued but not yet freed: freed exactly once all the same
    }
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
}

TEST_F(SpriteEngineTest, MoveMayCreateSpritesAndReorderOthers) {
    TProbe* a = Add("a", 1);
    TProbe* b = Add("b", 2);
    Add("c", 3);
    bool done = false;
    a->onMove = [&] {
        if (done) return;
        done = true;
        Add("new", 0);  // lands before every sprite moved so far
        b->SetZ(0);     // moves b in front of a
    };
    engine.Move(0.01f);
    // Every sprite that existed at the start moves exactly once; the new one waits a frame.
    EXPECT_EQ(log, (std::vector<std::string>{"move a", "move b", "move c"}));
    EXPECT_EQ(Order(), "bnewac");
}

TEST_F(SpriteEngineTest, SpritesFreedDuringMoveAreSkipped) {
    TProbe* a = Add("a", 1);
    TProbe* b = Add("b", 2);
    Add("c", 3);
    b->Dead();
    a->onMove = [&] { engine.Dead(); };  // frees b before its turn
    engine.Move(0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"move a", "move c"}));
    EXPECT_EQ(Order(), "ac");
}

TEST_F(SpriteEngineTest, KillAllExceptKeepsOnlyTheNamedSprite) {
    Add("cursor", 1000);
    TProbe* panel = Add("panel", 100);
    Add("item", 5);
    // A sprite that leaves a spark behind when it dies: the spark goes too.
    panel->onDead = [&] { Add("spark", 150); };
    engine.KillAllExcept("cursor");
    EXPECT_EQ(Order(), "cursor");
}

TEST(AnimatedSprite, PlayModes) {
    struct TCase {
        const char* name;
        int playMode;
        bool looped;
        int start, count;
        std::vector<int> frames;  // pattern after each step of half a frame
        bool animateAfter, endedAfter;
    };
    // Half steps show how long each frame stays: every frame, the ends included, for two.
    const TCase cases[] = {
        {"forward looped", 0, true, 2, 3, {2, 3, 3, 4, 4, 2, 2, 3}, true, false},
        {"forward once", 0, false, 2, 3, {2, 3, 3, 4, 4, 4, 4}, false, true},
        {"backward looped", 1, true, 2, 3, {4, 3, 3, 2, 2, 4, 4, 3}, true, false},
        {"backward once", 1, false, 2, 3, {4, 3, 3, 2, 2, 2, 2}, false, true},
        {"back and forth looped", 2, true, 0, 3, {0, 1, 1, 2, 2, 1, 1, 0, 0, 1, 1, 2}, true, false},
        {"back and forth once", 2, false, 0, 3, {0, 1, 1, 2, 2, 1, 1, 0, 0, 0, 0}, false, true},
        {"back and forth, one frame", 2, true, 5, 1, {5, 5, 5, 5, 5}, true, false},
    };
    for (const TCase& c : cases) {
        TAsphyreImages images;
        TAsphyreCanvas canvas;
        TSpriteEngine engine(images, canvas);
        TAnimatedSprite* sprite = new TAnimatedSprite(engine);
        sprite->SetAnim("anim", c.start, c.playMode, true, c.looped, 4.0f, c.count);
        std::vector<int> frames;
        for (size_t i = 0; i < c.frames.size(); ++i) {
            engine.Move(0.125f);  // half a frame at 4 frames per second
            frames.push_back(sprite->PatternIndex());
            EXPECT_EQ(sprite->frameNumber, sprite->PatternIndex()) << c.name;
        }
        EXPECT_EQ(frames, c.frames) << c.name;
        EXPECT_EQ(sprite->animate, c.animateAfter) << c.name;
        EXPECT_EQ(sprite->animEnded, c.endedAfter) << c.name;
    }
}

TEST(AnimatedSprite, SetAnimAndStillFlags) {
    TAsphyreImages images;
    TAsphyreCanvas canvas;
    TSpriteEngine engine(images, canvas);
    TAnimatedSprite* sprite = new TAnimatedSprite(engine);
    sprite->SetAnim("walk", 5, 0, true, true, false, 10.0f, 4);
    EXPECT_EQ(sprite->ImageName(), "walk");
    EXPECT_EQ(sprite->animStart, 5);
    EXPECT_EQ(sprite->animCount, 4);
    EXPECT_FLOAT_EQ(sprite->animSpeed, 10.0f);
    EXPECT_FLOAT_EQ(sprite->animPos, 5.0f);
    EXPECT_EQ(sprite->PatternIndex(), 5);
    EXPECT_TRUE(sprite->flip);
    EXPECT_FALSE(sprite->looped);

    // Half a frame does not change the pattern yet.
    engine.Move(0.05f);
    EXPECT_EQ(sprite->PatternIndex(), 5);
    engine.Move(0.05f);
    EXPECT_EQ(sprite->PatternIndex(), 6);

    sprite->moved = false;
    engine.Move(0.1f);
    EXPECT_EQ(sprite->PatternIndex(), 6);
    sprite->moved = true;
    sprite->animate = false;
    engine.Move(0.1f);
    EXPECT_EQ(sprite->PatternIndex(), 6);

    // The set-up without flip leaves flip alone and starts over.
    sprite->SetAnim("run", 0, 0, true, true, 10.0f, 2);
    EXPECT_TRUE(sprite->flip);
    EXPECT_TRUE(sprite->animate);
    EXPECT_FALSE(sprite->animEnded);
    EXPECT_EQ(sprite->PatternIndex(), 0);
}

}  // namespace
}  // namespace tortivane
