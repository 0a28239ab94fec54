// The content builder's scene check on a small fixture scene: a scene that just meets every
// rule passes, and each rule broken on its own stops the build naming the scene, the
// object, the rule and the figure.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "play/MapLoader.h"
#include "tools/contentbuilder/ContentError.h"
#include "tools/contentbuilder/SceneCheck.h"

namespace tortivane::content {
namespace {

// Makes a picture of one colour and one alpha, with a single pattern and no padding, so every
// pixel counts alike and covered shares follow from the sizes alone. Alpha goes into the top byte:
// 255 gives 0xFFC08040, 20 gives 0x14C08040.
TImageData Block(int width, int height, uint8_t alpha = 255) {
    TImageData image;
    image.patternWidth = image.visibleWidth = image.textureWidth = width;
    image.patternHeight = image.visibleHeight = image.textureHeight = height;
    image.patternCount = 1;
    image.textures.emplace_back(size_t(width) * size_t(height), (uint32_t(alpha) << 24) | 0x00C08040u);
    return image;
}

// Twenty things to find (five small, five with a strip laid over a fifth of them), the
// ticket with a strip over a third of it, and scenery enough for sixty objects in all.
struct TFixture {
    // A deque, because the objects keep pointers to these images: adding at its end leaves the
    // earlier elements where they are, while a growing vector would move them.
    std::deque<TImageData> images;
    std::vector<TCheckedObject> objects;

    TFixture() {
        // Two rows of ten, 60 px apart, so no thing touches another: s12 stands at (120, 60). They
        // are added first and so take the line numbers 1 to 20 that the expected faults name.
        for (int i = 0; i < 20; ++i) {
            const int side = i < 5 ? 24 : 40;
            Add("s" + std::to_string(i), KindSearch, (i % 10) * 60, (i / 10) * 60, Block(side, side));
        }
        // The strips lie over s5 to s9, which start at y 0 and are 40 px high. Rows 32 to 39 are
        // hidden, 8 of 40, which leaves 0.8 visible.
        for (int i = 0; i < 5; ++i) Add("cover" + std::to_string(i), KindPassive, (5 + i) * 60, 32, Block(40, 8));
        Add("ticket", KindTicket, 20, 400, Block(40, 24));
        // The ticket spans rows 400 to 423 and the strip hides the last 8 of those 24.
        Add("ticketcover", KindBlocking, 20, 416, Block(40, 8));
        // 20 things, 5 strips, the ticket and its strip make 27, and these 33 bring the scene to
        // exactly 60. They stand at y 500 and 530, clear of everything above.
        for (int i = 0; i < 33; ++i)
            Add("prop" + std::to_string(i), KindPassive, (i % 17) * 30, 500 + (i / 17) * 30, Block(10, 10));
    }

    TCheckedObject& Add(const std::string& id, int32_t kind, int x, int y, TImageData image) {
        images.push_back(std::move(image));
        const int order = int(objects.size());
        objects.push_back({id, order + 1, kind, x, y, 10 + order, &images.back()});
        return objects.back();
    }
    // Returns the first object with this id, so after a second "ticket" is added it still finds
    // the original. An unknown id throws, so a misspelt case cannot pass unnoticed.
    TCheckedObject& Find(const std::string& id) {
        for (TCheckedObject& object : objects)
            if (object.id == id) return object;
        throw std::logic_error("no " + id);
    }
    // Swaps the picture but keeps position, depth and line. The old image stays in the deque.
    void Reshape(const std::string& id, TImageData image) {
        images.push_back(std::move(image));
        Find(id).image = &images.back();
    }
};

TEST(SceneCheck, TheFixtureMeetsEveryRuleWithTheFiguresItWasMadeWith) {
    TFixture fixture;
    const TSceneFigures figures = MeasureScene(fixture.objects);
    EXPECT_EQ(figures.objects, 60);
    EXPECT_EQ(figures.searchable, 20);
    EXPECT_EQ(figures.covered, 5);
    EXPECT_EQ(figures.small, 5);
    EXPECT_DOUBLE_EQ(figures.minimumVisible, 0.8);
    EXPECT_DOUBLE_EQ(figures.ticketCovered, 8.0 / 24);
    EXPECT_TRUE(SceneFaults("fixture.txt", fixture.objects).empty());
    EXPECT_NO_THROW(CheckScene("fixture.txt", fixture.objects));
}

// Each change may break one rule only, so the other figures must stay at or above their limits.
TEST(SceneCheck, EachBrokenRuleIsReportedWithTheSceneTheObjectAndTheFigure) {
    struct TCase {
        const char* what;
        std::function<void(TFixture&)> change;
        std::vector<std::string> expected;  // parts of the one fault; none: the scene passes
    };
    // Several cases rest on the fixture sitting exactly on a limit: losing one covered thing turns
    // 5 of 20 into 4 of 20, or 20 %. At depth 1, cover0 falls behind s5, whose depth is 15. The
    // boulder hides 28 of the 40 rows of s12 and leaves 30 %.
    const TCase cases[] = {
        {"one object short", [](TFixture& f) { f.objects.pop_back(); },
         {"fixture.txt: too few objects to search among: 59 (at least 60)"}},
        {"a strip drawn under its thing covers nothing", [](TFixture& f) { f.Find("cover0").z = 1; },
         {"fixture.txt: too few searchable objects partly covered", "20 % (4 of 20, at least 25 %)"}},
        {"a strip too faint for the hit test covers nothing", [](TFixture& f) { f.Reshape("cover0", Block(40, 8, 20)); },
         {"partly covered", "20 % (4 of 20"}},
        {"a strip at the same depth, later in the file, still covers",
         [](TFixture& f) { f.Find("cover0").z = f.Find("s5").z; }, {}},
        {"a small thing grown", [](TFixture& f) { f.Reshape("s0", Block(40, 40)); },
         {"fixture.txt: too few small searchable objects (28 px or less): 20 % (4 of 20, at least 25 %)"}},
        {"a thing hidden too well",
         [](TFixture& f) { f.Add("boulder", KindBlocking, f.Find("s12").x, f.Find("s12").y, Block(40, 28)); },
         {"fixture.txt:13: object s12: hidden too well: 30 % of its pixels visible (at least 35 %)"}},
        {"a thing too small to find", [](TFixture& f) { f.Reshape("s1", Block(14, 14)); },
         {"fixture.txt:2: object s1: too small to find: 14 x 14 px (at least 18 px long and 9 px wide)"}},
        {"a thin thing half covered leaves too little to press",
         [](TFixture& f) {
             // 18 x 10 just passes the size rule and has 180 pixels. The strip hides 5 of the 10
             // rows, so 90 pixels remain: half the thing, well over 35 %, but under the 100
             // needed.
             f.Reshape("s2", Block(18, 10));
             f.Add("shelfedge", KindPassive, f.Find("s2").x, f.Find("s2").y, Block(18, 5));
         },
         {"fixture.txt:3: object s2: too little left to press: 90 visible pixels (at least 100)"}},
        {"a thing hanging over the picture's edge", [](TFixture& f) { f.Find("s19").x = 620; },
         {"fixture.txt:20: object s19: partly outside the picture: 620, 60 to 660, 100 (inside 650 x 600)"}},
        {"the ticket in the open", [](TFixture& f) { f.Find("ticketcover").z = 1; },
         {"fixture.txt:26: object ticket: the ticket lies in the open: 0 % of it covered (at least 15 %)"}},
        {"two tickets",
         [](TFixture& f) {
             // The second ticket gets its own strip over 8 of its 24 rows, so that the number of
             // tickets is the only fault.
             f.Add("ticket", KindTicket, 300, 400, Block(40, 24));
             f.Add("ticketcover2", KindPassive, 300, 416, Block(40, 8));
         },
         {"fixture.txt: 2 tickets (exactly one)"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TFixture fixture;
        c.change(fixture);
        const std::vector<std::string> faults = SceneFaults("fixture.txt", fixture.objects);
        if (c.expected.empty()) {
            EXPECT_TRUE(faults.empty()) << faults.front();
            continue;
        }
        ASSERT_EQ(faults.size(), 1u) << faults.front();
        for (const std::string& part : c.expected) EXPECT_NE(faults[0].find(part), std::string::npos) << faults[0];
        // CheckScene must throw for the same scene, and with a single fault its message is exactly
        // that fault's text.
        try {
            CheckScene("fixture.txt", fixture.objects);
            ADD_FAILURE() << "the check let the scene pass";
        } catch (const TContentError& error) {
            EXPECT_EQ(error.what(), faults[0]);
        }
    }
}

}  // namespace
}  // namespace tortivane::content
