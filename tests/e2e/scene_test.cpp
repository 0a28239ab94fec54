// End to end: the first level's first scene played through the test driver in each
// edition (seed 5): the find list and the clock, finding every element, wrong presses and
// the penalty, an advice and the ticket.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "EditionGame.h"
#include "shell/driver/JsonReader.h"

namespace tortivane::test {
namespace {

// Plays the opening script followed by a part for each test, then compares dumps taken along the
// way. Play is for scripts that must succeed; PlayScene hands back the run for those that must
// fail. The helpers look up list entries, effects and objects in a dump, so that the tests can
// follow one element through the find list, the scene and the counters.
class SceneEndToEnd : public TEditionGame {
protected:
    SceneEndToEnd() : TEditionGame("scene") {}

    // Runs the scene opening followed by tests/e2e/scene_NAME.script.
    void Play(const std::string& name) {
        const TRun run = PlayScene(ReadText(Source("scene_" + name + ".script")));
        // A failed assert leaves Play but not the test that called it, so the test's own Dump
        // calls still follow.
        ASSERT_EQ(run.status, 0) << run.output;
    }

    // Copies the game, then writes the opening and the body as one script. The status is left to
    // the caller, since a test may expect the run to fail.
    TRun PlayScene(const std::string& body) {
        CopyGame();
        WriteText(work / "scene.script", ReadText(Source("scene_opening.script")) + body);
        return RunGame(work, game.Path().string(), "scene.script");
    }

    // Gives the path of a file beside the tests; the callers read it themselves.
    static std::string Source(const std::string& name) { return std::string(TORT_SOURCE_DIR) + "/tests/e2e/" + name; }
};

std::vector<int> Numbers(const TJsonValue& array) {
    std::vector<int> numbers;
    for (const TJsonValue& item : array.items) numbers.push_back(int(std::lround(item.number)));
    return numbers;
}

int Occurrences(const std::vector<int>& values, int value) { return int(std::count(values.begin(), values.end(), value)); }

// The count of an effect the scene started, 0 when it never did.
int EffectCount(const TJsonValue& dump, const std::string& name) {
    // Stops at the first effect of that name and returns its running total, which later finds add
    // to.
    for (const TJsonValue& effect : At(dump, "scene.effects").items)
        if (At(effect, "name").text == name) return Int(effect, "count");
    return 0;
}

// The result points into the dump, so the dump must outlive it; null means that the list has no
// such entry.
const TJsonValue* ListEntry(const TJsonValue& dump, const std::string& name) {
    for (const TJsonValue& entry : At(dump, "find_list").items)
        if (At(entry, "name").text == name) return &entry;
    return nullptr;
}

// Returns a copy of the text, so it may be called on a dump that lives just for the one
// expression.
std::string EntryText(const TJsonValue& dump, const std::string& name) {
    const TJsonValue* entry = ListEntry(dump, name);
    return entry ? At(*entry, "text").text : "(gone)";
}

// Every entry of the list, in element order, at y 134 + 29 m.
void ExpectPacked(const TJsonValue& dump, size_t entries) {
    const TJsonValue& list = At(dump, "find_list");
    // The size is asserted first because the loop indexes up to it. With ten entries the last one,
    // m = 9, stands at y 395.
    ASSERT_EQ(list.items.size(), entries);
    for (size_t m = 0; m < entries; ++m) {
        EXPECT_EQ(Int(list.items[m], "y"), 134 + 29 * int(m)) << m;
        EXPECT_EQ(Int(list.items[m], "alpha"), 255) << m;
    }
}

// The index is the object's place in scene.objects, so object 3 is read from
// "scene.objects.3.alive".
bool ObjectAlive(const TJsonValue& dump, int index) { return At(dump, "scene.objects." + std::to_string(index) + ".alive").flag; }

TEST_P(SceneEndToEnd, EveryListedElementIsFoundUntilTheSceneIsComplete) {
    Play("finds");
    const TJsonValue fresh = Dump("fresh");
    EXPECT_EQ(At(fresh, "state").text, "ssLevel");
    EXPECT_EQ(At(fresh, "scene.file").text, "data\\level8.map");
    EXPECT_EQ(Int(fresh, "panel_mode"), 1);
    // The level asks for 17 elements and this scene lists 10 of them, so 7 remain once it is
    // complete. An entry with several copies, such as the three cupcakes, counts as one element.
    EXPECT_EQ(Int(fresh, "elements_left"), 17);
    ExpectPacked(fresh, 10);
    EXPECT_EQ(Seconds(fresh), 15 * 60 - 2) << "the level's 15:00, a second before the first hint and one after";
    EXPECT_EQ(Seconds(Dump("running")), Seconds(fresh) - 2) << "the clock keeps falling";
    EXPECT_EQ(At(fresh, "clock.colour").text, "#FFADF8FF");
    // The entry's wording follows the copies left: each cupcake found moves it one text on, and
    // the third removes the entry.
    const std::vector<std::string> threeCupcakes = Russian()
        ? std::vector<std::string>{"Три кекса", "Два кекса", "Кекс"}
        : std::vector<std::string>{"Three cupcakes", "Two cupcakes", "Cupcake"};
    EXPECT_EQ(EntryText(fresh, "Cupcake"), threeCupcakes[0]);
    EXPECT_EQ(EntryText(fresh, "Present"), Russian() ? "Два подарка" : "Two presents");
    EXPECT_EQ(EntryText(fresh, "Strawberry"), Russian() ? "Две клубнички" : "Two strawberries");

    // Every find plays "cancel" and starts "find.pss" where the object was.
    const TJsonValue slice = Dump("slice");
    EXPECT_EQ(Texts(At(slice, "sounds_played")), std::vector<std::string>{"cancel"});
    EXPECT_EQ(EffectCount(slice, "find.pss"), 1);
    EXPECT_FALSE(ObjectAlive(slice, 3));
    EXPECT_EQ(Int(slice, "scene.elements_to_find"), 9);
    EXPECT_EQ(Int(slice, "elements_left"), 16);

    const std::string cupcakeTexts[] = {EntryText(Dump("cupcake1"), "Cupcake"), EntryText(Dump("cupcake2"), "Cupcake")};
    EXPECT_EQ(cupcakeTexts[0], threeCupcakes[1]);
    EXPECT_EQ(cupcakeTexts[1], threeCupcakes[2]);
    // One effect from the slice and three from the cupcakes make 4.
    EXPECT_EQ(EffectCount(Dump("cupcake3"), "find.pss"), 4);
    const TJsonValue cupcakeGone = Dump("cupcake_gone");
    EXPECT_EQ(ListEntry(cupcakeGone, "Cupcake"), nullptr);
    // The slice and the cupcakes have left the list, and the eight entries that remain have closed
    // the gaps.
    ExpectPacked(cupcakeGone, 8);
    ExpectPacked(Dump("packed"), 6);

    const TJsonValue oneLeft = Dump("one_left");
    EXPECT_EQ(EntryText(oneLeft, "Lemonade"), Russian() ? "Лимонад" : "Lemonade");
    EXPECT_FALSE(At(oneLeft, "scene.complete").flag);

    const TJsonValue complete = Dump("complete");
    EXPECT_EQ(Texts(At(complete, "sounds_played")), (std::vector<std::string>{"cancel", "loccompl", "cookerup"}));
    EXPECT_TRUE(At(complete, "scene.complete").flag);
    EXPECT_FALSE(At(complete, "scene.level_complete").flag) << "the level needs 17 elements";
    EXPECT_EQ(Int(complete, "elements_left"), 7);
    // With 7 elements of the level still to find, hint 4 is shown once and hint 5 not at all.
    EXPECT_EQ(Occurrences(Numbers(At(complete, "hints_shown")), 4), 1);
    EXPECT_EQ(Occurrences(Numbers(At(complete, "hints_shown")), 5), 0);

    // The hint's answer fades out to the town map, which shows the scene's count.
    const TJsonValue after = Dump("after");
    EXPECT_EQ(Int(after, "pending_action"), 0);
    EXPECT_EQ(At(after, "mode.requested").text, "map");
    EXPECT_EQ(Int(after, "campaign.scenes.0.elements_to_find"), 0);
    EXPECT_TRUE(At(after, "scene").kind == TJsonValue::TKind::Null);
    for (const char* shot : {"fresh", "halffound"}) EXPECT_GT(LitShare(work / (std::string(shot) + ".png")), 0.9) << shot;
}

TEST_P(SceneEndToEnd, WrongPressesShowTheHintFirstThenCostThirtySeconds) {
    Play("presses");
    // The press falls on a transparent part of the object, so the object stays and the press
    // counts as wrong.
    const TJsonValue corner = Dump("corner");
    EXPECT_TRUE(ObjectAlive(corner, 40)) << "the cookie's clear corner";
    EXPECT_EQ(Int(corner, "scene.wrong_clicks"), 1);
    const TJsonValue blocking = Dump("blocking");
    EXPECT_EQ(Int(blocking, "scene.wrong_clicks"), 2);
    EXPECT_TRUE(ObjectAlive(blocking, 16));
    EXPECT_EQ(Int(Dump("panel"), "scene.wrong_clicks"), 2) << "a press on the panel";

    const TJsonValue hint = Dump("hint");
    EXPECT_EQ(Occurrences(Numbers(At(hint, "hints_shown")), 3), 1);
    EXPECT_FALSE(At(hint, "clock.penalty").flag);
    EXPECT_EQ(Seconds(hint), Seconds(corner)) << "no time taken the first time";

    // A key sends the narrator away: "cancel", then "cookerdown" once its bubble has faded.
    EXPECT_EQ(Texts(At(Dump("hint_answered"), "sounds_played")), (std::vector<std::string>{"cancel", "cookerdown"}));
    const TJsonValue start = Dump("penalty_start");
    EXPECT_EQ(Texts(At(start, "sounds_played")), std::vector<std::string>{"penalty"});
    EXPECT_TRUE(At(start, "clock.penalty").flag);
    // The penalty takes 30 seconds off quickly instead of at once: from 5:40, which is 340, to
    // about 325 after 0.3 s and about 310 at the end. The later checks allow one second either
    // way.
    EXPECT_EQ(Seconds(start), 5 * 60 + 40);
    const TJsonValue half = Dump("penalty_half");
    EXPECT_TRUE(At(half, "clock.penalty").flag);
    EXPECT_NEAR(Seconds(half), 5 * 60 + 25, 1) << "half the penalty in 0.3 s";
    const TJsonValue end = Dump("penalty_end");
    EXPECT_FALSE(At(end, "clock.penalty").flag);
    EXPECT_NEAR(Seconds(end), 5 * 60 + 10, 1);
    // Still one showing: the second round of wrong presses cost time and did not bring the hint
    // back.
    EXPECT_EQ(Occurrences(Numbers(At(end, "hints_shown")), 3), 1);

    const TJsonValue two = Dump("two_minutes");
    EXPECT_EQ(Occurrences(Numbers(At(two, "hints_shown")), 1), 1) << "the two-minute hint, once";
    EXPECT_FALSE(At(two, "clock.penalty").flag);
    EXPECT_NEAR(Seconds(two), 60 + 50, 1);
    EXPECT_GT(LitShare(work / "penalty.png"), 0.9);
}

TEST_P(SceneEndToEnd, AnAdviceSparklesAnUnfoundCopyAndTheTicketShinesAndLeadsToTheCookSchool) {
    Play("extras");
    const TJsonValue fresh = Dump("fresh");
    EXPECT_EQ(Int(fresh, "scene.ticket"), 0) << "the ticket lies in this scene";
    EXPECT_EQ(Int(fresh, "advice.count"), 4);

    const TJsonValue advice = Dump("advice");
    EXPECT_EQ(Texts(At(advice, "sounds_played")), std::vector<std::string>{"advice"});
    EXPECT_EQ(Int(advice, "advice.count"), 3);
    const TJsonValue& icons = At(advice, "advice.icons");
    ASSERT_EQ(icons.items.size(), 3u);
    // Slot 2 was used up. The other icons keep their slot numbers but close ranks by their order:
    // x is 678, 711 and 744.
    const int slots[] = {1, 3, 4};
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(Int(icons.items[k], "slot"), slots[k]);
        EXPECT_EQ(Int(icons.items[k], "x"), 658 + 33 * int(k + 1) - 13) << "re-spaced";
    }
    // The sparkle sits on an unfound copy of a listed element.
    ASSERT_EQ(EffectCount(advice, "advice.pss"), 1);
    // The assert above has shown that an effect of this name exists, so the loop is sure to set
    // the pointer before it is read.
    const TJsonValue* sparkle = nullptr;
    for (const TJsonValue& effect : At(advice, "scene.effects").items)
        if (At(effect, "name").text == "advice.pss") sparkle = &effect;
    const double x = At(*sparkle, "x").number, y = At(*sparkle, "y").number;
    bool onCopy = false;
    // A fitting object has kind 1, is not yet found, has its name on the find list and holds the
    // sparkle's centre strictly inside its rectangle. One such object is enough.
    for (const TJsonValue& object : At(advice, "scene.objects").items) {
        const double left = At(object, "x").number, top = At(object, "y").number;
        if (Int(object, "kind") == 1 && At(object, "alive").flag && ListEntry(advice, At(object, "name").text) &&
            x > left && x < left + At(object, "w").number && y > top && y < top + At(object, "h").number)
            onCopy = true;
    }
    EXPECT_TRUE(onCopy) << x << ", " << y;

    // The ticket shines every five seconds.
    const int shines[] = {EffectCount(fresh, "shine.pss"), EffectCount(Dump("shine1"), "shine.pss"),
                          EffectCount(Dump("shine2"), "shine.pss")};
    // Differences are compared because the ticket may already have shone before the first dump.
    EXPECT_EQ(shines[1] - shines[0], 1);
    EXPECT_EQ(shines[2] - shines[1], 1);

    const TJsonValue ticket = Dump("ticket");
    EXPECT_EQ(Texts(At(ticket, "sounds_played")), (std::vector<std::string>{"cookerup", "findcs"}));
    EXPECT_EQ(Numbers(At(ticket, "hints_shown")).back(), 7);
    EXPECT_EQ(Int(ticket, "scene.ticket"), 1);
    EXPECT_EQ(Int(ticket, "scene.wrong_clicks"), 0);
    EXPECT_EQ(Int(ticket, "scene.elements_to_find"), 10) << "the ticket is no element";
    const TJsonValue after = Dump("after");
    // Leaving for the cook school shows as action 3 with its mode requested; a completed scene
    // ends with action 0 and the map.
    EXPECT_EQ(Int(after, "pending_action"), 3);
    EXPECT_EQ(At(after, "mode.requested").text, "cookschool");
    EXPECT_TRUE(At(after, "campaign.player.ticket_found").flag);
}

// click-sprite fails, naming why, where a press would reach nothing of what it asks for
// (elements go by their English names in both editions).
TEST_P(SceneEndToEnd, ClickSpriteFailsWhereNothingClickableIs) {
    // Each case pairs what to click with the message expected. The last one holds two commands
    // split by the line break: the first uses up the advice in slot 4, so the second finds no icon
    // there.
    const std::pair<const char*, const char*> cases[] = {
        {"element:Teapot", "Teapot is not on the find list"},  // a searchable object, not asked for
        {"object:28", "object 28 cannot be clicked"},          // passive leaves take no press
        {"advice:4\nclick-sprite advice:4", "no advice icon in slot 4"},
    };
    for (const auto& [target, message] : cases) {
        const TRun run = PlayScene(std::string("click-sprite ") + target + "\n");
        // A script command that fails ends the run with status 1, which is why these cases use
        // PlayScene and not Play.
        EXPECT_EQ(run.status, 1) << target << "\n" << run.output;
        EXPECT_NE(run.output.find(message), std::string::npos) << target << "\n" << run.output;
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, SceneEndToEnd, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Russian" : "English"; });

}  // namespace
}  // namespace tortivane::test
