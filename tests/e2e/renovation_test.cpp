// End to end, in each edition (seed 5): the renovation of level 1 played tile by tile to
// the next level, a half-done renovation kept over a visit to the map, and the last
// level's renovation through the end of the game to a new run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "EditionGame.h"
#include "shell/driver/JsonReader.h"
#include "shell/save/Config.h"

namespace tortivane::test {
namespace {

// Plays the renovation puzzle by script and compares dumps taken at its turning points. SetUp
// makes the copy of the game folder, so a test starts with RunScript and reads the dumps after
// checking the status. The first test also reads Config.cfg with the game's own ReadConfig, to see
// what was saved when the next level began. The helpers below reduce a dump to the number of tiles
// left, the sounds played and the hints shown.
class RenovationEndToEnd : public TEditionGame {
protected:
    RenovationEndToEnd() : TEditionGame("renovation") {}

    void SetUp() override { CopyGame(); }
};

bool Flag(const TJsonValue& root, const std::string& path) { return At(root, path).flag; }

// Each flag adds 0 or 1, so the result is the number of tiles not yet locked in, dealt or not; 0
// means the puzzle is complete.
int ToPlace(const TJsonValue& dump) {
    int count = 0;
    for (const TJsonValue& tile : At(dump, "puzzle.tiles").items) count += Flag(tile, "to_place");
    return count;
}

bool Played(const TJsonValue& dump, const std::string& sound) {
    for (const std::string& name : Texts(At(dump, "sounds_played")))
        if (name == sound) return true;
    return false;
}

// JSON numbers are read as doubles and rounded to whole kinds. Repeats are kept, so a test can
// count how often a hint was shown.
std::vector<int> HintsShown(const TJsonValue& dump) {
    std::vector<int> kinds;
    for (const TJsonValue& kind : At(dump, "hints_shown").items) kinds.push_back(int(std::lround(kind.number)));
    return kinds;
}

TEST_P(RenovationEndToEnd, TheTilesGoInOneByOneAndThePictureFliesIntoThePlant) {
    const TRun run = RunScript("renovation_level.script");
    ASSERT_EQ(run.status, 0) << run.output;

    EXPECT_EQ(Int(Dump("hint19"), "overlay.hint_kind"), 19);
    const TJsonValue second = Dump("hint20");
    EXPECT_EQ(Int(second, "overlay.hint_kind"), 20);
    EXPECT_EQ(Int(second, "overlay.clouds"), 3) << "a cloud over each slot";

    const TJsonValue start = Dump("start");
    // Three tiles have been dealt, so the next to deal is number 3, counted from 0. Locking one in
    // frees its slot and moves this on to 4.
    EXPECT_EQ(Int(start, "puzzle.next_deal"), 3);
    EXPECT_EQ(Int(start, "music.track"), 3);
    int dealt = 0;
    for (const TJsonValue& tile : At(start, "puzzle.tiles").items) {
        if (!Flag(tile, "visible")) continue;
        ++dealt;
        EXPECT_EQ(Int(tile, "x"), 723);
        // The slots lie 80 pixels apart: slot 0 at 190, slot 1 at 270, slot 2 at 350.
        EXPECT_EQ(Int(tile, "y"), 190 + 80 * Int(tile, "slot"));
    }
    EXPECT_EQ(dealt, 3);

    // The two drops pin down the snap distance: 10 pixels off leaves the number of tiles to place
    // unchanged, 9 pixels off lowers it by one.
    const TJsonValue back = Dump("back");
    EXPECT_TRUE(Played(back, "droppuzzle")) << "10 pixels off flies back";
    EXPECT_EQ(ToPlace(back), ToPlace(start));
    const TJsonValue locked = Dump("locked");
    EXPECT_TRUE(Played(locked, "droppuzzle1")) << "9 pixels off locks in";
    EXPECT_EQ(ToPlace(locked), ToPlace(start) - 1);
    EXPECT_EQ(Int(locked, "puzzle.next_deal"), 4) << "the next tile is dealt into the freed slot";

    const TJsonValue complete = Dump("complete");
    EXPECT_EQ(ToPlace(complete), 0);
    EXPECT_EQ(Int(complete, "puzzle.state"), 1);
    EXPECT_FALSE(Flag(complete, "clock.running"));
    EXPECT_FALSE(Flag(complete, "puzzle.map_button_enabled"));
    // The in-game menu opened and closed during the completion leaves the clock stopped
    // and the map button off.
    const TJsonValue resumed = Dump("resumed");
    EXPECT_EQ(At(resumed, "state").text, "ssExtraGame");
    EXPECT_FALSE(Flag(resumed, "clock.running"));
    EXPECT_FALSE(Flag(resumed, "puzzle.map_button_enabled"));

    const TJsonValue flight = Dump("flight");
    EXPECT_TRUE(Flag(flight, "puzzle.finished_picture.alive"));
    EXPECT_TRUE(Flag(flight, "puzzle.tiles_gone"));
    const TJsonValue grown = Dump("grown");
    EXPECT_FALSE(Flag(grown, "puzzle.finished_picture.alive")) << "it has arrived";
    // The plant's old and new stage have changed places completely: the new one is opaque and the
    // old one invisible.
    EXPECT_EQ(Int(grown, "puzzle.plant.new_stage_alpha"), 255);
    EXPECT_EQ(Int(grown, "puzzle.plant.old_stage_alpha"), 0);
    EXPECT_EQ(Int(Dump("hint8"), "overlay.hint_kind"), 8);

    const TJsonValue next = Dump("level2");
    EXPECT_EQ(At(next, "state").text, "ssMap");
    // Levels count from 0, so 1 is the second level, here and in the saved levelIndex below.
    EXPECT_EQ(Int(next, "campaign.level"), 1);
    EXPECT_EQ(Int(next, "music.track"), 2);
    EXPECT_TRUE(Flag(next, "clock.running"));
    EXPECT_FALSE(Flag(next, "puzzle.saved")) << "the next level's puzzle is dealt anew";

    // The next level was saved as it started: the file already pairs level 2 with its own
    // new scenes and full time, never the new flags with the old level's scenes.
    TGlobalSettings settings;
    THighscoreTable highscores{};
    TPlayerRecords players;
    // An assert, because the record below is picked with the currentPlayer this call fills in.
    ASSERT_EQ(ReadConfig((game.Path() / "Config.cfg").string(), settings, highscores, players), TConfigRead::Complete);
    const TPlayerRecord& kept = players[size_t(settings.currentPlayer)];
    EXPECT_EQ(kept.levelIndex, 1);
    EXPECT_EQ(kept.renovationInProgress, 0);
    for (int scene = 0; scene < 2; ++scene) {
        EXPECT_EQ(kept.sceneStates[size_t(scene)].elementsToFind, kept.sceneStates[size_t(scene)].elementCount)
            << "scene " << scene << " of the new level, nothing found yet";
    }
    // The file was written as the level started and the dump was taken later with the clock
    // running down, so the saved time may be higher but not lower.
    EXPECT_GE(kept.clockMinutes * 60 + kept.clockSeconds, Seconds(next)) << "the time as the level started";
}

TEST_P(RenovationEndToEnd, AHalfDonePuzzleComesBackExactlyAfterTheMap) {
    const TRun run = RunScript("renovation_kept.script");
    ASSERT_EQ(run.status, 0) << run.output;
    // Both dumps need names: a and b below are references into them.
    const TJsonValue before = Dump("before"), after = Dump("after");
    EXPECT_TRUE(Flag(Dump("map"), "puzzle.saved"));
    EXPECT_EQ(Int(after, "puzzle.next_deal"), Int(before, "puzzle.next_deal"));
    const auto& a = At(before, "puzzle.tiles").items;
    const auto& b = At(after, "puzzle.tiles").items;
    ASSERT_EQ(a.size(), b.size());
    std::set<int> turns;
    for (size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        for (const char* field : {"x", "y", "depth", "quarter_turns", "slot"}) EXPECT_EQ(Int(b[i], field), Int(a[i], field)) << field;
        // Compared once more without Int, whose whole number could hide a shift of a fraction of a
        // pixel.
        EXPECT_EQ(At(b[i], "x").number, At(a[i], "x").number);
        EXPECT_EQ(Flag(b[i], "to_place"), Flag(a[i], "to_place"));
        EXPECT_EQ(Flag(b[i], "visible"), Flag(a[i], "visible"));
        turns.insert(Int(a[i], "quarter_turns"));
    }
    // Makes sure that the comparison of quarter_turns means something: if no tile were turned,
    // losing the turns would go unnoticed.
    EXPECT_GT(turns.size(), 2u) << "turned tiles among them";
    const std::vector<int> hints = HintsShown(after);
    // Coming back from the map must not show hint 19 a second time.
    EXPECT_EQ(std::count(hints.begin(), hints.end(), 19), 1);
}

TEST_P(RenovationEndToEnd, TheLastRenovationEndsTheGameAndTheNextRunStartsAfresh) {
    const TRun run = RunScript("renovation_end.script");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Int(Dump("hint23"), "overlay.hint_kind"), 23);
    const TJsonValue end = Dump("gameend");
    EXPECT_EQ(Int(end, "music.track"), 2);
    EXPECT_FALSE(Flag(end, "clock.running"));
    EXPECT_FALSE(Flag(end, "puzzle.saved")) << "the last level's puzzle is not kept into the next run";
    EXPECT_EQ(At(Dump("score"), "state").text, "ssYourScore");
    const TJsonValue table = Dump("after_run");
    EXPECT_EQ(At(table, "state").text, "ssHighscores");
    // at(0) throws on an empty table, so a missing score fails the test instead of reading past
    // the end.
    EXPECT_EQ(At(At(table, "highscores").items.at(0), "name").text, "Mia");
    const TJsonValue fresh = Dump("new_puzzle");
    EXPECT_EQ(Int(fresh, "puzzle.level"), 0);
    EXPECT_EQ(Int(fresh, "puzzle.next_deal"), 3);
    // In a fresh puzzle every tile is still to place, including the three already dealt.
    EXPECT_EQ(ToPlace(fresh), int(At(fresh, "puzzle.tiles").items.size()));
}

INSTANTIATE_TEST_SUITE_P(Editions, RenovationEndToEnd, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Russian" : "English"; });

}  // namespace
}  // namespace tortivane::test
