// End to end, in each edition (seed 5): the autoplay plays a new player's whole campaign
// to the highscores. Its checkpoint log must show every level reached, every scene of
// every level found in, every renovation completed, the fifteenth cake on the shelf, and
// a Config.cfg that the game's own reader takes whole at every save on the way.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "EditionGame.h"
#include "shell/save/Config.h"
#include "shell/util/Cp1251.h"

namespace tortivane::test {
namespace {

constexpr int Levels = 15;

class AutoplayCampaign : public TEditionGame {
protected:
    AutoplayCampaign() : TEditionGame("autoplay") {}
    void SetUp() override { CopyGame(); }

    // The whole campaign; a run that hangs is stopped after 15 minutes.
    int RunCampaign() {
        const std::string command = "cd '" + work.Path().string() + "' && timeout -k 5 900 '" + game.Path().string() +
                                    "/game' --headless --autoplay --dir '" + game.Path().string() +
                                    "' --seed 5 --autoplay-log autoplay.log >game.log 2>&1";
        const int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    std::vector<TJsonValue> Events() {
        std::vector<TJsonValue> events;
        std::istringstream in(ReadText(work / "autoplay.log"));
        for (std::string line; std::getline(in, line);) {
            TJsonValue event;
            EXPECT_TRUE(ParseJson(line, event)) << line;
            events.push_back(event);
        }
        return events;
    }
};

std::string Kind(const TJsonValue& event) { return At(event, "event").text; }

TEST_P(AutoplayCampaign, ANewPlayerPlaysEveryLevelToTheHighscores) {
    ASSERT_EQ(RunCampaign(), 0) << ReadText(work / "game.log");
    const std::vector<TJsonValue> events = Events();
    ASSERT_FALSE(events.empty());
    const TJsonValue& end = events.back();
    ASSERT_EQ(Kind(end), "end");
    EXPECT_EQ(At(end, "outcome").text, "finished");
    EXPECT_EQ(At(end, "state").text, "ssHighscores");
    const std::vector<std::string> names = Texts(At(end, "highscores"));
    EXPECT_NE(std::find(names.begin(), names.end(), "Robin"), names.end()) << "the player's time is in the table";
    {
        // The end of the run keeps what it earned: the file holds the table as it ended.
        TGlobalSettings settings;
        THighscoreTable highscores{};
        TPlayerRecords players;
        ASSERT_EQ(ReadConfig((game.Path() / "Config.cfg").string(), settings, highscores, players),
                  TConfigRead::Complete);
        std::vector<std::string> kept;
        for (const TLocalHiscore& entry : highscores) kept.push_back(Cp1251ToUtf8(entry.name));
        EXPECT_EQ(kept, names);
    }
    EXPECT_EQ(Texts(At(end, "test_hooks")), std::vector<std::string>{"set-clock"}) << "only the time let run out";

    std::map<int, int> scenesOf;               // level -> its scene count
    std::set<std::pair<int, int>> foundIn;     // (level, scene) where a visit found something
    std::set<int> renovated, caked;
    int lastShelf = 0;
    std::map<std::string, int> notes;
    for (const TJsonValue& event : events) {
        const std::string kind = Kind(event);
        const int level = Int(event, "level");
        if (kind == "level") {
            scenesOf[level] = Int(event, "scenes");
        } else if (kind == "scene") {
            SCOPED_TRACE("level " + std::to_string(level) + " scene " + std::to_string(Int(event, "scene")));
            EXPECT_LE(Int(event, "after"), Int(event, "before")) << "a visit never adds to a scene's count";
            if (Int(event, "after") < Int(event, "before")) foundIn.insert({level, Int(event, "scene")});
        } else if (kind == "renovation") {
            renovated.insert(level);
        } else if (kind == "cake") {
            caked.insert(level);
            lastShelf = Int(event, "shelf");
        } else if (kind == "save") {
            TGlobalSettings settings;
            THighscoreTable highscores{};
            TPlayerRecords players;
            const std::string file = At(event, "file").text;
            EXPECT_EQ(ReadConfigText(ReadText(file), settings, highscores, players), TConfigRead::Complete) << file;
        } else {
            ++notes[kind];
        }
    }
    std::set<int> levels, all;
    for (int level = 0; level < Levels; ++level) all.insert(level);
    for (const auto& [level, scenes] : scenesOf) {
        levels.insert(level);
        for (int scene = 0; scene < scenes; ++scene)
            EXPECT_TRUE(foundIn.count({level, scene})) << "level " << level << " scene " << scene;
    }
    EXPECT_EQ(levels, all) << "every level reached";
    EXPECT_EQ(renovated, all) << "every renovation completed";
    EXPECT_EQ(caked, all) << "a cake at every level";
    EXPECT_EQ(lastShelf, Levels) << "fifteen cakes on the shelf";
    EXPECT_GE(Int(end, "saves"), Levels) << "at least each cook school visit saves";
    // The player's ways a test of single paths does not take.
    EXPECT_EQ(notes["time_runs_out"], 1);
    EXPECT_GE(notes["leave_to_menu"], 1);
    EXPECT_EQ(notes["continue"], notes["leave_to_menu"]);
}

INSTANTIATE_TEST_SUITE_P(Editions, AutoplayCampaign, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Russian" : "English"; });

}  // namespace
}  // namespace tortivane::test
