// End to end, in each edition (seed 5): a new player's game from Play through the story
// to the town map and a scene, kept over a restart; the level's need reached over both
// scenes, a time-up on the map, the ticket and the cook school.
#include <gtest/gtest.h>

#include <cmath>

#include "EditionGame.h"
#include "shell/driver/JsonReader.h"

namespace tortivane::test {
namespace {

// Plays scripted campaign games in both editions and compares the JSON dumps and screenshots they
// leave with fixed expectations. A test runs a script to its end, stops unless the exit status is
// 0, and only then reads the dumps by name, each a snapshot of one moment in that run. The helpers
// turn parts of a dump into short lists, so that whole states compare in one line. The first test
// runs two scripts in turn on one game copy; the second continues what the first kept, so their
// order matters.
class CampaignEndToEnd : public TEditionGame {
protected:
    CampaignEndToEnd() : TEditionGame("campaign") {}

    void SetUp() override { CopyGame(); }
};

// The open places as "id:value".
std::vector<std::string> OpenPlaces(const TJsonValue& dump) {
    std::vector<std::string> open;
    // Dump order and repeats are kept, so a comparison also checks the sequence. An active place
    // with id 108 and value 0 becomes "108:0"; a place that is listed twice appears twice.
    for (const TJsonValue& place : At(dump, "map.places").items)
        if (At(place, "active").flag) open.push_back(std::to_string(Int(place, "id")) + ":" + std::to_string(Int(place, "value")));
    return open;
}

// The first active place with this id, or null if there is none; an inactive one counts as absent.
// The pointer leads into the dump, which therefore has to outlive it.
const TJsonValue* Place(const TJsonValue& dump, int id) {
    for (const TJsonValue& place : At(dump, "map.places").items)
        if (Int(place, "id") == id && At(place, "active").flag) return &place;
    return nullptr;
}

std::vector<int> SceneCounts(const TJsonValue& dump) {
    std::vector<int> counts;
    for (const TJsonValue& scene : At(dump, "campaign.scenes").items) counts.push_back(Int(scene, "elements_to_find"));
    return counts;
}

// JSON numbers are held as floating point, so each is rounded before it is compared with the whole
// number asked for.
bool HintShown(const TJsonValue& dump, int kind) {
    for (const TJsonValue& shown : At(dump, "hints_shown").items)
        if (int(std::lround(shown.number)) == kind) return true;
    return false;
}

TEST_P(CampaignEndToEnd, ANewGameGoesFromThePlayButtonToTheMapAndIsKeptOverARestart) {
    const TRun first = RunScript("campaign_new.script");
    ASSERT_EQ(first.status, 0) << first.output;

    const TJsonValue story = Dump("story");
    EXPECT_EQ(At(story, "state").text, "ssStory");
    EXPECT_TRUE(At(story, "campaign.player.story_seen").flag);
    EXPECT_GT(LitShare(work / "story.png"), 0.9);
    EXPECT_EQ(At(Dump("loading"), "mode.requested").text, "map");

    const TJsonValue hint = Dump("map_hint");
    EXPECT_TRUE(HintShown(hint, 15));
    const TJsonValue map = Dump("map");
    EXPECT_EQ(At(map, "state").text, "ssMap");
    EXPECT_EQ(Int(map, "campaign.level"), 0);
    EXPECT_TRUE(At(map, "campaign.player.campaign_started").flag);
    EXPECT_EQ(OpenPlaces(map), (std::vector<std::string>{"112:1", "108:0"})) << "scenes 8 and 12 glow";
    const TJsonValue* farm = Place(map, 108);
    // An assertion rather than an expectation, because the next lines dereference the pointer.
    ASSERT_NE(farm, nullptr);
    EXPECT_EQ(Int(*farm, "count"), 10);
    EXPECT_FALSE(At(*farm, "name").text.empty());
    EXPECT_EQ(Int(map, "panel_mode"), 0);
    EXPECT_GT(LitShare(work / "map.png"), 0.9);

    const TJsonValue found = Dump("found");
    EXPECT_EQ(Int(found, "scene.elements_to_find"), 5);
    const TJsonValue back = Dump("back");
    EXPECT_EQ(At(back, "state").text, "ssMap");
    EXPECT_EQ(Int(*Place(back, 108), "count"), 5) << "the map counts the scene's finds";
    EXPECT_EQ(Int(back, "elements_left"), 12);
    EXPECT_EQ(Int(At(back, "campaign.player"), "saved_level"), 0);
    const TJsonValue left = Dump("left");
    EXPECT_EQ(At(left, "state").text, "ssMainMenu");

    // The program ends; a new run of it continues from the kept Config.cfg.
    const TRun second = RunScript("campaign_continue.script");
    ASSERT_EQ(second.status, 0) << second.output;
    const TJsonValue continued = Dump("continued");
    EXPECT_EQ(At(continued, "state").text, "ssMap");
    // Compared with the last dump taken on the map, since the later one called "left" was taken in
    // the main menu.
    EXPECT_EQ(OpenPlaces(continued), OpenPlaces(back));
    EXPECT_EQ(SceneCounts(continued), SceneCounts(back));
    EXPECT_EQ(At(continued, "campaign.scenes").items.size(), size_t(2));
    // The clock goes on from where it was left; it runs on the map, a second or two here.
    const int leftAt = Int(left, "clock.minutes") * 60 + Int(left, "clock.seconds");
    // Whole seconds keep the comparison right across a minute's turn: 14:01 is 841 and 13:59 is
    // 839, two seconds apart and within the three allowed. The clock counts down, so the continued
    // time may not be the larger one; a clock set back to 15:00 would fail there.
    const int continuedAt = Int(continued, "campaign.clock.minutes") * 60 + Int(continued, "campaign.clock.seconds");
    EXPECT_LE(continuedAt, leftAt);
    EXPECT_GE(continuedAt, leftAt - 3);
    EXPECT_LT(leftAt, 15 * 60) << "time was spent in the first run";
    EXPECT_FALSE(HintShown(continued, 15)) << "the map's hint shows once per player";

    // The first scene is emptied while the second still has all its 10, so the counts also show
    // which scene was played.
    EXPECT_EQ(SceneCounts(Dump("scene_done")), (std::vector<int>{0, 10}));
    const TJsonValue levelDone = Dump("level_done");
    EXPECT_TRUE(HintShown(levelDone, 5));
    const TJsonValue unlocked = Dump("unlocked");
    EXPECT_TRUE(At(unlocked, "campaign.player.renovation_unlocked").flag);
    // The whole list is compared, so a scene left open beside the plant fails too.
    EXPECT_EQ(OpenPlaces(unlocked), std::vector<std::string>{"200:99"}) << "only the plant";

    const TJsonValue timeUp = Dump("timeup");
    EXPECT_TRUE(HintShown(timeUp, 10));
    const TJsonValue restarted = Dump("restarted");
    EXPECT_EQ(At(restarted, "state").text, "ssMap");
    // 15 * 60 - 3 is 897, so 14:57 still passes and 14:56 does not.
    EXPECT_GE(Int(restarted, "campaign.clock.minutes") * 60 + Int(restarted, "campaign.clock.seconds"), 15 * 60 - 3)
        << "the level's full time again";
    EXPECT_FALSE(At(restarted, "campaign.player.renovation_unlocked").flag);
    // The finds of both runs are dropped: the first scene stood at 5 after the first run and at 0
    // later, and is back at 10.
    EXPECT_EQ(SceneCounts(restarted), (std::vector<int>{10, 10}));
    EXPECT_EQ(OpenPlaces(restarted), (std::vector<std::string>{"112:1", "108:0"}));

    EXPECT_TRUE(HintShown(Dump("ticket"), 7));
    const TJsonValue school = Dump("cookschool");
    EXPECT_EQ(At(school, "state").text, "ssCookSchool");
    EXPECT_EQ(Int(school, "cook.phase"), 0);
    // The outer list holds the board's columns, so this counts 8 columns, not single cells.
    EXPECT_EQ(At(school, "cook.cells").items.size(), 8u);
    EXPECT_GT(LitShare(work / "cookschool.png"), 0.9);
    const TJsonValue schoolOpen = Dump("school_open");
    EXPECT_EQ(At(schoolOpen, "state").text, "ssMap");
    EXPECT_TRUE(At(schoolOpen, "campaign.player.ticket_found").flag) << "the lesson was not taken";
    EXPECT_EQ(OpenPlaces(schoolOpen), (std::vector<std::string>{"112:1", "112:1", "108:0", "108:0", "198:98"}))
        << "the ticket opens the cook school and doubles the open scenes";
}

// Later levels on the map: their own scenes open and the plant further grown.
TEST_P(CampaignEndToEnd, TheMapOfALaterLevelOpensItsOwnScenes) {
    const TRun run = RunScript("campaign_levels.script");
    ASSERT_EQ(run.status, 0) << run.output;
    const TJsonValue level8 = Dump("level8");
    // Levels count from 0 in the dump, so the eighth level reads 7.
    EXPECT_EQ(Int(level8, "campaign.level"), 7);
    EXPECT_EQ(OpenPlaces(level8), (std::vector<std::string>{"120:2", "108:0", "110:1"}));
    const TJsonValue level15 = Dump("level15");
    EXPECT_EQ(OpenPlaces(level15), (std::vector<std::string>{"112:2", "108:0", "111:1"}));
    for (const char* shot : {"level8.png", "level15.png"}) EXPECT_GT(LitShare(work / shot), 0.9) << shot;
}

// Bool() gives false and then true, and true is the Russian edition. The returned word ends the
// test's name, so one edition can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Editions, CampaignEndToEnd, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Russian" : "English"; });

}  // namespace
}  // namespace tortivane::test
