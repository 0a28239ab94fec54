// Every way out of the game keeps what the player did: progress is made, the game is left
// that way, started again and continued, and what the player sees then matches the last
// dump before leaving.
#include <gtest/gtest.h>

#include <csignal>

#include "DrivenGame.h"
#include "DumpJson.h"
#include "E2eSupport.h"

namespace tortivane::test {
namespace {

// A new player "Mia" through Play and the story to the first level's map.
const char* const ToTheMap =
    "until ssEnterName 30\nframes 60\ntype Mia\nkey Enter\nuntil ssMainMenu 5\n"
    "click-control b_mainmenu_startgame\nuntil ssStory 5\nwait 1\nkey Space\nuntil ssMap 15\n"
    "until ssLevelHint 5\nuntil-field narrator.motion 2 5\nkey Space\nuntil ssMap 5\nframes 100\n";

// Answers the hint pop-up on show once the narrator stands, and waits for `mode`.
std::string AnswerHint(const std::string& mode) {
    return "until ssLevelHint 5\nuntil-field narrator.motion 2 5\nkey Space\nuntil " + mode + " 5\n";
}

const std::string IntoTheScene = "click-sprite place:108\nuntil ssLevel 10\n" + AnswerHint("ssLevel") +
                                 "frames 60\nclick-sprite listed\nframes 30\nclick-sprite listed\nframes 30\n"
                                 "expect ssLevel\n";

// Continue from the main menu, as a player does after a new start, to the map.
const char* const Continue = "until ssMainMenu 30\nframes 60\nclick-control b_mainmenu_startgame\nuntil ssMap 15\nframes 100\n";

struct TWayOut {
    const char* what;
    std::string play;     // from the map to the moment of leaving
    std::string revisit;  // after Continue: back into the mode to compare
    void (*compare)(const TJsonValue& before, const TJsonValue& after);
};

void CompareScene(const TJsonValue& before, const TJsonValue& after) {
    EXPECT_EQ(Int(after, "campaign.elements_left"), Int(before, "campaign.elements_left"));
    EXPECT_LT(Int(before, "campaign.elements_left"), 17) << "finds were made";
    EXPECT_NEAR(Seconds(At(after, "campaign")), Seconds(At(before, "campaign")), 1);
}

void CompareCookSchool(const TJsonValue& before, const TJsonValue& after) {
    const TJsonValue& a = At(before, "cook.cells");
    const TJsonValue& b = At(after, "cook.cells");
    ASSERT_EQ(a.items.size(), 8u);
    ASSERT_EQ(b.items.size(), 8u);
    for (size_t c = 0; c < 8; ++c)
        for (size_t r = 0; r < 8; ++r)
            EXPECT_EQ(Int(b.items[c].items[r], "type"), Int(a.items[c].items[r], "type")) << c << "," << r;
    const TJsonValue& slotsBefore = At(before, "cook.slots");
    const TJsonValue& slotsAfter = At(after, "cook.slots");
    ASSERT_EQ(slotsAfter.items.size(), slotsBefore.items.size());
    for (size_t i = 0; i < slotsBefore.items.size(); ++i)
        EXPECT_DOUBLE_EQ(At(slotsAfter.items[i], "progress").number, At(slotsBefore.items[i], "progress").number);
}

int TilesIn(const TJsonValue& dump) {
    int in = 0;
    for (const TJsonValue& tile : At(dump, "puzzle.tiles").items) in += At(tile, "to_place").flag ? 0 : 1;
    return in;
}

void ComparePuzzle(const TJsonValue& before, const TJsonValue& after) {
    EXPECT_EQ(At(after, "state").text, "ssExtraGame");
    EXPECT_GE(TilesIn(before), 1);
    EXPECT_EQ(TilesIn(after), TilesIn(before));
    EXPECT_EQ(Texts(At(after, "puzzle.deal_order")).size(), Texts(At(before, "puzzle.deal_order")).size());
}

void CompareMap(const TJsonValue& before, const TJsonValue& after) {
    // Continuing runs the map's clock a second before its dump.
    EXPECT_NEAR(Seconds(At(after, "campaign")), Seconds(At(before, "campaign")), 2);
    EXPECT_LT(Seconds(At(before, "campaign")), 15 * 60) << "the clock ran on the map";
}

const TWayOut SignalWays[] = {
    {"a scene", IntoTheScene, "", CompareScene},
    {"the pause over a scene", IntoTheScene + "key P\nframes 30\nexpect ssPause\n", "", CompareScene},
    {"the map", "wait 20\n", "", CompareMap},
    {"the cook school", "hook request-mode cookschool\nuntil ssCookSchool 10\n" + AnswerHint("ssCookSchool") + "frames 400\n",
     "hook request-mode cookschool\nuntil ssCookSchool 10\nframes 200\n", CompareCookSchool},
    {"the renovation", "hook request-mode extragame2\nuntil ssExtraGame 10\nuntil ssLevelHint 5\n"
                       "until-field narrator.motion 2 5\nkey Space\nframes 60\nkey Space\nuntil ssExtraGame 5\n"
                       "place-tile dealt\nplace-tile dealt\nframes 100\n",
     "hook request-mode extragame2\nuntil ssExtraGame 10\nframes 100\n", ComparePuzzle},
};

// Plays `play` after the map in a new game, dumps, leaves by `leave`, continues in a new
// run and dumps after `revisit`. `prepare` may change the game folder first. Returns
// what the first run wrote to standard error.
std::string LeaveAndContinue(const std::string& play, const std::string& revisit,
                      const std::function<void(TDrivenGame&)>& leave, TJsonValue& before, TJsonValue& after,
                      const std::function<void(const fs::path&)>& prepare = {}) {
    std::string log;
    const char* const seed = "5";
    TTempDir game("e2e-game");
    CopyGameFolder(game.Path());
    if (prepare) prepare(game.Path());
    {
        TTempDir work("e2e-run");
        TDrivenGame driven(game.Path().string(), work, seed);
        driven.Send(std::string(ToTheMap) + play + "dump -\n");
        before = driven.ReadDump();
        leave(driven);
        driven.Finish();
        log = ReadText(work / "game.log");
    }
    TTempDir work("e2e-run");
    TDrivenGame driven(game.Path().string(), work, seed);
    driven.Send(std::string(Continue) + "dump -\n" + revisit + (revisit.empty() ? "" : "dump -\n"));
    after = driven.ReadDump();
    if (!revisit.empty()) after = driven.ReadDump();
    driven.Send("quit\n");
    return log;
}

TEST(WaysOut, AnEndSignalInAnyPlayModeKeepsItsProgress) {
    for (const TWayOut& way : SignalWays) {
        SCOPED_TRACE(way.what);
        TJsonValue before, after;
        LeaveAndContinue(
            way.play, way.revisit,
            [](TDrivenGame& driven) {
                ASSERT_TRUE(driven.Signal(SIGTERM));
                driven.Send("frames 5\n");
                EXPECT_EQ(driven.Finish(), 0) << "an end signal is a clean end";
            },
            before, after);
        way.compare(before, after);
    }
}

TEST(WaysOut, TheConsolesExitKeepsTheScene) {
    TJsonValue before, after;
    LeaveAndContinue(
        IntoTheScene, "",
        [](TDrivenGame& driven) {
            driven.Send("key Backquote\nuntil ssConsole 5\nframes 30\ntype exit\nkey Enter\nframes 5\n");
        },
        before, after, [](const fs::path& game) { WriteText(game / "console.ini", ""); });
    CompareScene(before, after);
}

// A scene package that cannot be loaded ends the game; what was played before is kept.
TEST(WaysOut, ALevelThatCannotBeLoadedKeepsTheCampaignFirst) {
    TJsonValue before, after;
    const std::string log = LeaveAndContinue(
        IntoTheScene + "click-sprite mapbutton\nuntil ssMap 10\nframes 100\n", "",
        [](TDrivenGame& driven) { driven.Send("click-sprite place:112\nframes 200\n"); }, before, after,
        [](const fs::path& game) {
            fs::remove(game / "data" / "level12.fgg");
            fs::create_directory(game / "data" / "level12.fgg");
        });
    CompareMap(before, after);
    EXPECT_EQ(Int(after, "campaign.elements_left"), Int(before, "campaign.elements_left"));
    EXPECT_NE(log.find("data\\level12.fgg: file not loaded: a folder stands where the file belongs"),
              std::string::npos)
        << log;
}

}  // namespace
}  // namespace tortivane::test
