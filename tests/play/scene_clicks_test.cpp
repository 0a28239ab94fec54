// Presses in a hidden-object scene: the per-pixel test, which object a press picks, what a
// found copy, the ticket and wrong presses do, and the find list's texts and packing.
#include "SceneFixture.h"
#include "play/FindList.h"
#include "play/LevelClock.h"
#include "shell/util/Cp1251.h"

namespace tortivane::test {
namespace {

// A 4 x 3 picture whose pixel (x, y) has alpha 10 * (x + 4 y); (2, 0) is at 20 and (3, 0) at 30.
TEST(ScenePixelTest, ReadsTheRoundedOffsetInsideTheVisibleSize) {
    TImageData data;
    data.patternWidth = data.visibleWidth = data.textureWidth = 4;
    data.patternHeight = data.visibleHeight = data.textureHeight = 3;
    data.patternCount = 1;
    std::vector<uint32_t> pixels(12);
    for (int i = 0; i < 12; ++i) pixels[size_t(i)] = uint32_t(10 * i) << 24;
    data.textures = {pixels};
    const TAsphyreImage image("steps", std::move(data));
    struct TCase {
        float dx, dy;
        bool hit;
    };
    const TCase cases[] = {
        {2.0f, 0.4f, false},  // (2, 0): alpha 20 is not above the threshold
        {2.6f, 0.4f, true},   // rounds to (3, 0)
        {3.0f, 0.2f, true},   // (3, 0): alpha 30
        {0.0f, 1.0f, false},  // an offset of 0 is outside
        {4.0f, 1.0f, false},  // so is the width
        {3.6f, 1.0f, true},   // rounds up to the width: the last column, (3, 1)
        {0.5f, 1.0f, true},   // 0.5 rounds to 0 (ties to even): (0, 1) at alpha 40
        {1.5f, 0.2f, false},  // 1.5 rounds to 2: (2, 0) at alpha 20
        {2.5f, 0.2f, false},  // 2.5 rounds to 2 as well
        {1.0f, 3.0f, false},  // the height is outside
        {1.0f, -0.5f, false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ImagePixelHit(&image, c.dx, c.dy), c.hit) << c.dx << ", " << c.dy;
    EXPECT_FALSE(ImagePixelHit(nullptr, 1, 1));
}

using ScenePressTest = SceneFixture;

// Object indices of the scene below.
enum { Low, High, SameDepthFirst, SameDepthSecond, Passive, Ring, Blocker, Covered };

TEST_F(ScenePressTest, TheDeepestHitObjectWinsFirstInListOrderAmongEqualDepths) {
    Build({
              Placed("low", KindSearch, 100, 100, 10),
              Placed("high", KindSearch, 110, 110, 20),
              Placed("twin", KindSearch, 300, 100, 15),
              Placed("twin2", KindSearch, 300, 100, 15),   // same place and depth, later in the file
              Placed("veil", KindPassive, 105, 105, 60),   // presses go through it
              Placed("ring", KindSearch, 200, 200, 30, "ring"),
              Placed("wall", KindBlocking, 400, 100, 40),
              Placed("hidden", KindSearch, 400, 100, 12),  // behind the wall
          },
          8);
    struct TCase {
        const char* what;
        int x, y;
        int chosen;  // object index, -1 for none
    };
    const TCase cases[] = {
        {"only the low one", 102, 102, Low},
        {"both: the deeper", 115, 115, High},
        {"through the passive veil", 112, 112, High},
        // A new sprite goes before those of equal depth: the later object is first in the list.
        {"equal depths: first in list order", 310, 110, SameDepthSecond},
        {"the ring's clear middle falls through to nothing", 210, 210, -1},
        {"the ring's own pixels", 202, 210, Ring},
        {"the wall in front", 410, 110, Blocker},
        {"nothing at all", 600, 500, -1},
    };
    for (const TCase& c : cases) {
        const TScenePress press = ResolveScenePress(form, float(c.x), float(c.y));
        const int chosen = press.chosen ? press.chosen->objectIndex : -1;
        EXPECT_EQ(chosen, c.chosen) << c.what;
    }
    // A found copy is gone at once, even before the engine frees it.
    Item(High)->Dead();
    EXPECT_EQ(ResolveScenePress(form, 115, 115).chosen->objectIndex, Low);
}

TEST_F(ScenePressTest, WrongPressesMarkAndCountButNeverRightOfThePicture) {
    Build({Placed("pie", KindSearch, 100, 100, 10), Placed("wall", KindBlocking, 100, 100, 20),
           Placed("cake", KindSearch, 300, 300, 10)},
          2);
    PressAt(110, 110);  // the wall hides the pie
    EXPECT_NE(Item(0), nullptr);
    EXPECT_EQ(form.LevelClock.wrongClicks, 1);
    EXPECT_EQ(Count("clickresult"), 1);
    const TSprite* mark = form.SpriteEngine->FindByName("clickresult");
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->Z(), 150);
    EXPECT_EQ(mark->X(), 110 - 15);  // centred on the press
    PressAt(700, 300);  // the panel: never wrong
    PressAt(650, 10);
    EXPECT_EQ(form.LevelClock.wrongClicks, 1);
    PressAt(500, 500);  // empty picture
    EXPECT_EQ(form.LevelClock.wrongClicks, 2);
    // The marks brighten, then fade away.
    Frames(100);
    EXPECT_EQ(Count("clickresult"), 0);
}

TEST_F(ScenePressTest, ThreeQuickWrongPressesShowTheHintFirstAndCostTimeAfterwards) {
    Build({Placed("pie", KindSearch, 100, 100, 10)}, 1);
    for (int i = 0; i < 3; ++i) PressAt(500, 500);
    EXPECT_EQ(form.HintsShown, std::vector<int>{3});
    EXPECT_TRUE(HintSeen(form.CurrentPlayer(), 3));
    EXPECT_FALSE(form.Penalty.running);
    PressAt(500, 500);  // a fourth press in the same second does nothing more
    EXPECT_EQ(form.HintsShown.size(), 1u);
    form.LevelClock.minutes = 1;
    form.LevelClock.seconds = 11;
    form.GameTimerTimer();  // the next second: the counter starts again
    EXPECT_EQ(form.LevelClock.wrongClicks, 0);
    form.Sound.TakePlayedNames();
    for (int i = 0; i < 3; ++i) PressAt(500, 500);
    EXPECT_TRUE(form.Penalty.running);
    EXPECT_EQ(form.HintsShown.size(), 1u);
    EXPECT_EQ(form.Sound.TakePlayedNames(), std::vector<std::string>{"penalty"});
    EXPECT_EQ(form.LevelClock.wrongClicks, 0);
    EXPECT_EQ(form.Penalty.targetMinutes, 0);
    EXPECT_EQ(form.Penalty.targetSeconds, 40);
}

TEST_F(ScenePressTest, CopiesCountDownOnTheListAndTheLastOneCompletesSceneAndLevel) {
    Build({Placed("cup", KindSearch, 100, 100, 10, "solid", 3), Placed("cup", KindSearch, 200, 100, 10),
           Placed("cup", KindSearch, 300, 100, 10), Placed("jam", KindSearch, 100, 300, 10)},
          2, /*elementsNeeded=*/2);
    const int cup = ElementOf("cup");
    TFindListItem* line = Scene().FindList[size_t(cup)].Get();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Text(), "Three cups");
    PressAt(210, 110);
    EXPECT_EQ(line->Text(), "Two cups");
    EXPECT_EQ(form.Sound.TakePlayedNames(), std::vector<std::string>{"cancel"});
    EXPECT_EQ(Item(1), nullptr);
    EXPECT_EQ(Count("flyingobject"), 1);
    ASSERT_EQ(Scene().Effects.size(), 1u);
    EXPECT_EQ(Scene().Effects[0].name, "find.pss");
    EXPECT_EQ(Scene().Effects[0].x, 210);  // the object's centre
    PressAt(110, 110);
    EXPECT_EQ(line->Text(), "cup");
    EXPECT_FALSE(line->fading);
    EXPECT_EQ(Scene().ElementsToFind, 2);
    PressAt(310, 110);
    EXPECT_TRUE(line->fading);
    EXPECT_EQ(Scene().ElementsToFind, 1);
    EXPECT_EQ(form.ElementsLeft, 1);
    EXPECT_FALSE(form.SceneComplete);
    PressAt(110, 310);
    EXPECT_TRUE(form.SceneComplete);
    EXPECT_TRUE(form.LevelComplete);
    EXPECT_EQ(form.ElementsLeft, 0);
    EXPECT_EQ(form.LevelClock.wrongClicks, 0);
    EXPECT_EQ(Scene().Effects[0].count, 4);
    // The flying pictures grow, hold and shrink away within about 1.1 s.
    Frames(130);
    EXPECT_EQ(Count("flyingobject"), 0);
    EXPECT_EQ(Count("findlistitem"), 0);
}

TEST_F(ScenePressTest, ACopyLeftOverAfterItsElementIsCompleteStillGoes) {
    // Two cups, of which one is asked for.
    Build({Placed("cup", KindSearch, 100, 100, 10), Placed("cup", KindSearch, 200, 100, 10)}, 1);
    PressAt(110, 110);
    EXPECT_EQ(Scene().Elements[0].found, 1);
    PressAt(210, 110);
    EXPECT_EQ(Item(1), nullptr);
    EXPECT_EQ(Scene().Elements[0].copiesToFind, -1);
    EXPECT_EQ(form.LevelClock.wrongClicks, 0);
}

TEST_F(ScenePressTest, ASceneAskingForNothingHasItsObjectsButNoneCanBeFound) {
    Build({Placed("spoon", KindSearch, 300, 100, 10)}, 0);
    EXPECT_EQ(Count("findlistitem"), 0);
    PressAt(310, 110);
    EXPECT_NE(Item(0), nullptr);
    EXPECT_EQ(form.LevelClock.wrongClicks, 1);
}

TEST_F(ScenePressTest, TheListStaysPackedWhenTwoElementsGoInQuickSuccession) {
    std::vector<TObjectInfo> objects;
    for (int i = 0; i < 6; ++i) objects.push_back(Placed("thing" + std::to_string(i), KindSearch, 30 * i + 10, 100, 10));
    Build(objects, 6);
    // Two lines of the middle of the list, pressed two frames apart.
    int pressed = 0;
    for (int e : {1, 3}) {
        const int object = Scene().Elements[size_t(e)].copies[0].objectIndex;
        PressAt(30 * object + 15, 105);
        Frames(2);
        ++pressed;
    }
    EXPECT_EQ(pressed, 2);
    Frames(200);
    std::vector<float> ys;
    for (int e = 0; e < 6; ++e)
        if (const TFindListItem* line = Scene().FindList[size_t(e)].Get()) ys.push_back(line->Y());
    EXPECT_EQ(ys, (std::vector<float>{134, 163, 192, 221}));
}

TEST(FindListText, NumberWordsByEditionAndGender) {
    TObjectInfo cup = Placed("cup", KindSearch, 0, 0, 0);
    cup.englishPlural = "cups";
    cup.russianName = Utf8ToCp1251("чашка");
    cup.russianPlural = Utf8ToCp1251("2чашки");
    TObjectInfo pot = cup;
    pot.russianName = Utf8ToCp1251("горшок");
    pot.russianPlural = Utf8ToCp1251("1горшка");
    struct TCase {
        const TObjectInfo* object;
        int copies, language;
        const char* utf8;
    };
    const TCase cases[] = {
        {&cup, 1, 0, "cup"},           {&cup, 0, 0, "cup"},           {&cup, 2, 0, "Two cups"},
        {&cup, 3, 0, "Three cups"},    {&cup, 4, 0, "Four cups"},     {&cup, 5, 0, "Five cups"},
        {&cup, 6, 0, "cup"},           {&cup, -1, 0, "cup"},          {&cup, 1, 1, "чашка"},
        {&cup, 2, 1, "Две чашки"},     {&pot, 2, 1, "Два горшка"},    {&pot, 3, 1, "Три горшка"},
        {&cup, 4, 1, "Четыре чашки"},  {&cup, 5, 1, "Пять чашки"},    {&pot, 7, 1, "горшок"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Cp1251ToUtf8(FindListText(*c.object, c.copies, c.language)), c.utf8) << c.utf8;
}

TEST_F(ScenePressTest, TheTicketShinesEveryFiveSecondsAndGivesTheCookSchool) {
    Build({Placed("pie", KindSearch, 100, 100, 10), Placed("ticket", KindTicket, 300, 300, 20)}, 1);
    ASSERT_NE(Item(1), nullptr);
    const auto shines = [&] {
        for (const TSceneEffectCount& e : Scene().Effects)
            if (e.name == "shine.pss") return e.count;
        return 0;
    };
    Frames(390);
    EXPECT_EQ(shines(), 0);
    Frames(20);
    EXPECT_EQ(shines(), 1);  // first at 4 s
    Frames(500);
    EXPECT_EQ(shines(), 2);  // then every 5 s
    form.Sound.TakePlayedNames();
    form.CurrentPlayer().boardSaved = 1;
    PressAt(310, 310);
    EXPECT_EQ(Item(1), nullptr);
    EXPECT_EQ(Scene().Ticket, 1);
    EXPECT_EQ(form.CurrentPlayer().ticketFound, 1);
    EXPECT_EQ(form.CurrentPlayer().boardSaved, 0);
    EXPECT_EQ(form.HintsShown, std::vector<int>{7});
    EXPECT_EQ(form.Sound.TakePlayedNames(), std::vector<std::string>{"findcs"});
    EXPECT_EQ(form.LevelClock.wrongClicks, 0);
    EXPECT_EQ(Scene().ElementsToFind, 1) << "the ticket is no element";
}

}  // namespace
}  // namespace tortivane::test
