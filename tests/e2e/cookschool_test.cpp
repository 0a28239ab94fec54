// End to end, in each edition (seed 5): a lesson of the cook school played from the dump
// as a player would, swap by swap, until the cake stands on the shelf and its recipe
// opens; a swap that makes no line; leaving mid-board and coming back; a dead board and
// the advice that renews it; an earlier cake at a later visit.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <sstream>

#include "DrivenGame.h"
#include "EditionGame.h"

namespace tortivane::test {
namespace {

constexpr int N = 8;
using TTypes = std::array<std::array<int, N>, N>;  // [column][row]

struct TSwap {
    int c1, r1, c2, r2;
    std::string Command() const {
        std::ostringstream out;
        out << "swap " << c1 << " " << r1 << " " << c2 << " " << r2 << "\n";
        return out.str();
    }
};

TTypes Types(const TJsonValue& dump) {
    TTypes types{};
    const TJsonValue& cells = At(dump, "cook.cells");
    for (int c = 0; c < N; ++c)
        for (int r = 0; r < N; ++r) types[size_t(c)][size_t(r)] = Int(cells.items[size_t(c)].items[size_t(r)], "type");
    return types;
}

bool AllResting(const TJsonValue& dump) {
    const TJsonValue& cells = At(dump, "cook.cells");
    if (cells.items.size() != size_t(N)) return false;
    for (const TJsonValue& column : cells.items)
        for (const TJsonValue& cell : column.items)
            if (Int(cell, "state") != 5 || !At(cell, "visible").flag) return false;
    return true;
}

// The cells on lines of three or more after the swap, by type.
std::vector<int> LineTypes(TTypes types, const TSwap& swap) {
    std::swap(types[size_t(swap.c1)][size_t(swap.r1)], types[size_t(swap.c2)][size_t(swap.r2)]);
    std::vector<int> found;
    for (int c = 0; c < N; ++c)
        for (int r = 0; r < N; ++r) {
            const int t = types[size_t(c)][size_t(r)];
            if (c + 2 < N && types[size_t(c + 1)][size_t(r)] == t && types[size_t(c + 2)][size_t(r)] == t) found.push_back(t);
            if (r + 2 < N && types[size_t(c)][size_t(r + 1)] == t && types[size_t(c)][size_t(r + 2)] == t) found.push_back(t);
        }
    return found;
}

std::vector<TSwap> AllSwaps() {
    std::vector<TSwap> swaps;
    for (int c = 0; c < N; ++c)
        for (int r = 0; r < N; ++r) {
            if (c + 1 < N) swaps.push_back({c, r, c + 1, r});
            if (r + 1 < N) swaps.push_back({c, r, c, r + 1});
        }
    return swaps;
}

// The swap a player would make: a line of an ingredient still needed, else any line.
std::optional<TSwap> ChooseSwap(const TJsonValue& dump) {
    const TTypes types = Types(dump);
    std::vector<int> needed;
    for (const TJsonValue& slot : At(dump, "cook.slots").items)
        if (!At(slot, "full").flag && At(slot, "progress").number < At(slot, "required").number)
            needed.push_back(Int(slot, "type"));
    std::optional<TSwap> best;
    int bestScore = 0;
    for (const TSwap& swap : AllSwaps()) {
        int score = 0;
        for (const int type : LineTypes(types, swap))
            score += std::find(needed.begin(), needed.end(), type) != needed.end() ? 10 : 1;
        if (score > bestScore) {
            bestScore = score;
            best = swap;
        }
    }
    return best;
}

std::optional<TSwap> SwapWithoutLine(const TJsonValue& dump) {
    const TTypes types = Types(dump);
    for (const TSwap& swap : AllSwaps())
        if (types[size_t(swap.c1)][size_t(swap.r1)] != types[size_t(swap.c2)][size_t(swap.r2)] &&
            LineTypes(types, swap).empty())
            return swap;
    return std::nullopt;
}

std::vector<double> Progress(const TJsonValue& dump) {
    std::vector<double> progress;
    for (const TJsonValue& slot : At(dump, "cook.slots").items) progress.push_back(At(slot, "progress").number);
    return progress;
}

bool HintShown(const TJsonValue& dump, int kind) {
    for (const TJsonValue& shown : At(dump, "hints_shown").items)
        if (int(std::lround(shown.number)) == kind) return true;
    return false;
}

const char* const AnswerHint = "until-field narrator.motion 2 5\nkey Space\nuntil ssCookSchool 5\n";

class CookSchoolEndToEnd : public TEditionGame {
protected:
    CookSchoolEndToEnd() : TEditionGame("cook") {}

    void SetUp() override {
        CopyGame();
        driven = std::make_unique<TDrivenGame>(game.Path().string(), work);
    }

    TJsonValue Dump() {
        driven->Send("dump -\n");
        return driven->ReadDump();
    }

    // A new player, the first scene, the ticket and its hint: the school opens.
    void OpenSchoolWithTicket() {
        driven->Send(
            "until ssEnterName 30\nframes 60\ntype Mia\nkey Enter\nuntil ssMainMenu 5\n"
            "hook start-level 0 0\nuntil ssLevel 10\nuntil ssLevelHint 5\nuntil-field narrator.motion 2 5\n"
            "key Space\nuntil ssLevel 5\nframes 60\nclick-sprite ticket\nuntil ssLevelHint 3\n"
            "until-field narrator.motion 2 5\nkey Space\nuntil ssCookSchool 10\n");
    }

    // Frames until every piece rests (a few seconds at most), then the dump.
    TJsonValue Settled() {
        TJsonValue dump = Dump();
        for (int i = 0; i < 40 && At(dump, "state").text == "ssCookSchool" && !AllResting(dump); ++i) {
            driven->Send("frames 20\n");
            dump = Dump();
        }
        return dump;
    }

    // Swaps the best line each time until the slots are full and the cake phase begins.
    TJsonValue PlayUntilCake() {
        for (int turn = 0; turn < 600; ++turn) {
            TJsonValue dump = Dump();
            if (Int(dump, "cook.phase") >= 2) return dump;
            if (At(dump, "state").text == "ssLevelHint") {
                driven->Send(AnswerHint);
                continue;
            }
            if (!AllResting(dump)) {
                driven->Send("frames 20\n");
                continue;
            }
            const auto swap = ChooseSwap(dump);
            if (!swap) {  // a dead board: the advice renews it
                driven->Send(std::string("click-sprite advice:1\nuntil ssLevelHint 3\n") + AnswerHint);
                continue;
            }
            driven->Send(swap->Command() + "frames 40\n");
        }
        ADD_FAILURE() << "the slots never filled";
        return Dump();
    }

    std::unique_ptr<TDrivenGame> driven;
};

TEST_P(CookSchoolEndToEnd, ALessonFillsTheSlotsAndTheCakeOpensItsRecipe) {
    OpenSchoolWithTicket();
    driven->Send("until ssLevelHint 5\nuntil-field narrator.motion 2 5\nframes 20\nscreenshot hint16.png\n");
    const TJsonValue hint = Dump();
    EXPECT_EQ(Int(hint, "overlay.hint_kind"), 16);
    EXPECT_EQ(Int(hint, "overlay.clouds"), 3) << "three clouds over the slots";
    EXPECT_EQ(Int(hint, "cook.board.top"), 20);
    EXPECT_EQ(At(hint, "cook.slots").items.size(), 5u);
    driven->Send(AnswerHint);

    // A swap that makes no line goes back and changes nothing.
    TJsonValue before = Settled();
    ASSERT_TRUE(AllResting(before));
    const auto idle = SwapWithoutLine(before);
    ASSERT_TRUE(idle);
    driven->Send(idle->Command() + "frames 5\n");
    EXPECT_EQ(Int(Dump(), "cook.cells." + std::to_string(idle->c1) + "." + std::to_string(idle->r1) + ".state"), 2);
    const TJsonValue after = Settled();
    EXPECT_EQ(Types(after), Types(before));
    EXPECT_EQ(Progress(after), Progress(before));
    EXPECT_EQ(At(after, "cook.selection").kind, TJsonValue::TKind::Null);

    // A few good swaps, then away to the map and back: the same board, the same progress.
    for (int i = 0; i < 4; ++i) {
        const auto swap = ChooseSwap(Settled());
        ASSERT_TRUE(swap);
        driven->Send(swap->Command() + "frames 40\n");
    }
    const TJsonValue left = Settled();
    // (The map's own first hint comes on the way.)
    driven->Send("screenshot board.png\nclick-sprite mapbutton\nuntil ssMap 10\nuntil ssLevelHint 5\n"
                 "until-field narrator.motion 2 5\nkey Space\nuntil ssMap 5\nframes 20\n"
                 "click-sprite place:198\nuntil ssCookSchool 10\nframes 20\n");
    const TJsonValue back = Settled();
    EXPECT_TRUE(At(back, "cook.saved_board").flag);
    EXPECT_EQ(Types(back), Types(left));
    EXPECT_EQ(Progress(back), Progress(left));
    EXPECT_GT(Progress(left)[0] + Progress(left)[1] + Progress(left)[2] + Progress(left)[3] + Progress(left)[4], 0);

    // The lesson to its end.
    PlayUntilCake();
    driven->Send("wait 2.9\nscreenshot cake_phase.png\n");
    const TJsonValue flying = Dump();
    int inFlight = 0;
    for (const TJsonValue& sprite : At(flying, "sprites").items)
        inFlight += At(sprite, "name").text == "flying_ingredient";
    EXPECT_EQ(inFlight, 5) << "every slot's ingredient flies at once";
    driven->Send("until-field cook.phase 3 3\n");
    const TJsonValue made = Dump();
    EXPECT_EQ(Int(made, "cook.arrived"), 5) << "all arrive in the same frame";
    bool cakeThere = false;
    for (const TJsonValue& cake : At(made, "cook.cakes").items)
        cakeThere |= At(cake, "image").text == "cake_0" && Int(cake, "x") == 52 && Int(cake, "y") == 229;
    EXPECT_TRUE(cakeThere);
    EXPECT_TRUE(At(made, "cook.cake_flags").items.at(0).flag);

    driven->Send("until ssLevelHint 5\n");
    EXPECT_TRUE(HintShown(Dump(), 21));
    driven->Send(std::string(AnswerHint) + "frames 30\nscreenshot shelf.png\nclick-sprite tablet:0\nuntil ssRecipe 2\n"
                 "frames 60\nscreenshot recipe1.png\nclick-control b_recipe_next\nframes 10\nscreenshot recipe2.png\n");
    const TJsonValue recipe = Dump();
    EXPECT_EQ(At(recipe, "state").text, "ssRecipe");
    EXPECT_GT(LitShare(work / "recipe2.png"), 0.9);
    driven->Send("click-control b_recipe_ok\nuntil ssCookSchool 3\nclick-sprite mapbutton\nuntil ssMap 10\nframes 10\n");
    const TJsonValue map = Dump();
    EXPECT_FALSE(At(map, "campaign.player.ticket_found").flag) << "the lesson used the ticket";
    EXPECT_FALSE(At(map, "campaign.player.board_saved").flag);

    // A later level's visit: the cake of level 1 stands on the shelf.
    driven->Send("hook start-level 1 0\nuntil ssLevel 10\nhook request-mode cookschool\nuntil ssCookSchool 10\n");
    const TJsonValue later = Dump();
    ASSERT_EQ(At(later, "cook.cakes").items.size(), 1u);
    EXPECT_EQ(At(At(later, "cook.cakes").items[0], "image").text, "cake_0");
    driven->Send("quit\n");
    EXPECT_EQ(driven->Finish(), 0) << ReadText(work / "game.log");
}

// The school's own pop-ups: the advice offered after 20 seconds without a swap (once), the
// two-minutes warning, and the time-up, whose answer starts the level afresh on the map.
TEST_P(CookSchoolEndToEnd, IdleAdviceTwoMinutesAndTimeUpInTheSchool) {
    OpenSchoolWithTicket();
    driven->Send(std::string("until ssLevelHint 5\n") + AnswerHint + "wait 18\n");
    EXPECT_EQ(At(Dump(), "state").text, "ssCookSchool") << "no advice before 20 seconds";
    driven->Send("until ssLevelHint 4\n");
    const TJsonValue idle = Dump();
    EXPECT_EQ(Int(idle, "overlay.hint_kind"), 18);
    driven->Send(std::string(AnswerHint) + "wait 25\n");
    EXPECT_EQ(At(Dump(), "state").text, "ssCookSchool") << "the idle advice shows once per player";

    driven->Send("hook set-clock 2 1\nuntil ssLevelHint 3\n");
    EXPECT_EQ(Int(Dump(), "overlay.hint_kind"), 13);
    driven->Send(std::string(AnswerHint) + "hook set-clock 0 1\nuntil ssLevelHint 3\n");
    const TJsonValue timeUp = Dump();
    EXPECT_EQ(Int(timeUp, "overlay.hint_kind"), 14);
    driven->Send("until-field narrator.motion 2 5\nkey Space\nuntil ssMap 10\nframes 20\n");
    const TJsonValue restarted = Dump();
    EXPECT_EQ(At(restarted, "state").text, "ssMap");
    EXPECT_EQ(Int(restarted, "campaign.level"), 0);
    EXPECT_GE(Int(restarted, "campaign.clock.minutes") * 60 + Int(restarted, "campaign.clock.seconds"), 15 * 60 - 3)
        << "the level's full time again";
    EXPECT_FALSE(At(restarted, "campaign.player.ticket_found").flag) << "the level starts afresh";
    EXPECT_FALSE(At(restarted, "campaign.player.board_saved").flag);
    driven->Send("quit\n");
    EXPECT_EQ(driven->Finish(), 0) << ReadText(work / "game.log");
}

// A board with no move: the advice opens hint 22, whose answer brings 64 new pieces.
TEST_P(CookSchoolEndToEnd, ADeadBoardIsRenewedByTheAdvice) {
    OpenSchoolWithTicket();
    driven->Send(std::string("until ssLevelHint 5\n") + AnswerHint + "frames 100\nmove 700 300\nframes 1\n"
                 "screenshot before.png\n");
    driven->Send("hook cook-board zFmdzFmd mdzFmdzF zFmdzFmd mdzFmdzF zFmdzFmd mdzFmdzF zFmdzFmd mdzFmdzF\n"
                 "click-sprite advice:1\nuntil ssLevelHint 3\n");
    const TJsonValue hint = Dump();
    EXPECT_EQ(Int(hint, "overlay.hint_kind"), 22);
    EXPECT_EQ(Int(hint, "campaign.player.advice_count"), 3) << "the advice is spent";
    driven->Send(std::string(AnswerHint) + "frames 2\n");
    const TJsonValue renewed = Dump();
    int falling = 0;
    for (const TJsonValue& column : At(renewed, "cook.cells").items)
        for (const TJsonValue& cell : column.items) falling += Int(cell, "state") == 4;
    EXPECT_EQ(falling, 64);

    // The new pieces come in from under the board's top frame: the wall above the board
    // stays as it was while all eight rows fall past it.
    const auto wallAbove = [&](const std::string& png) {
        std::vector<uint32_t> pixels, strip;
        int w = 0, h = 0;
        if (!LoadPngPixels((work / png), pixels, w, h) || w != 800 || h != 600) return strip;
        for (int y = 0; y < 24; ++y)
            for (int x = 97; x < 561; ++x) strip.push_back(pixels[size_t(y) * 800 + size_t(x)]);
        return strip;
    };
    const std::vector<uint32_t> wall = wallAbove("before.png");
    ASSERT_FALSE(wall.empty());
    driven->Send("move 700 300\n");
    for (int shot = 0; shot < 16; ++shot) {
        const std::string name = "falling" + std::to_string(shot) + ".png";
        driven->Send("frames 4\nscreenshot " + name + "\n");
        (void)Dump();  // the screenshot is written once the dump comes back
        EXPECT_TRUE(wallAbove(name) == wall) << name << " shows something over the wall above the board";
    }
    driven->Send("quit\n");
    EXPECT_EQ(driven->Finish(), 0) << ReadText(work / "game.log");
}

// An advice is never spent on an empty board: pressed while the school fades in, or after
// the fade while a new board still slides in, it waits for the pieces.
TEST_P(CookSchoolEndToEnd, AnAdviceWaitsForThePiecesOfTheBoard) {
    OpenSchoolWithTicket();
    driven->Send("click-sprite advice:1\nframes 1\n");
    const TJsonValue fading = Dump();
    EXPECT_TRUE(At(fading, "fade.in").flag);
    EXPECT_EQ(Int(fading, "campaign.player.advice_count"), 4) << "no press while the school fades in";
    // A later level with hint 16 seen and a new board: the fade ends before the board lands.
    driven->Send(std::string("until ssLevelHint 5\n") + AnswerHint +
                 "hook start-level 1 0\nuntil ssLevel 10\nhook request-mode cookschool\nuntil ssCookSchool 10\n"
                 "until-field fade.in false 2\n");
    const TJsonValue sliding = Dump();
    ASSERT_EQ(At(sliding, "state").text, "ssCookSchool");
    ASSERT_LT(At(sliding, "cook.board.top").number, 20) << "the board is still on its way";
    driven->Send("click-sprite advice:1\nframes 1\n");
    const TJsonValue pressed = Dump();
    EXPECT_EQ(At(pressed, "state").text, "ssCookSchool") << "no hint 22 over an empty board";
    EXPECT_EQ(Int(pressed, "campaign.player.advice_count"), 4);
    const TJsonValue landed = Settled();
    driven->Send("click-sprite advice:1\nframes 1\n");
    const TJsonValue advised = Dump();
    EXPECT_EQ(Int(advised, "campaign.player.advice_count"), 3) << "on the board the advice works";
    EXPECT_TRUE(At(advised, "cook.hint_shown").flag);
    EXPECT_EQ(Types(advised), Types(landed));
    driven->Send("quit\n");
    EXPECT_EQ(driven->Finish(), 0) << ReadText(work / "game.log");
}

// With every advice spent, a board with no move renews itself: hint 22 comes by itself
// and its answer brings 64 new pieces; a board with a move left stays as it is.
TEST_P(CookSchoolEndToEnd, ADeadBoardWithNoAdviceLeftRenewsItself) {
    driven->Send(
        "until ssEnterName 30\nframes 60\ntype Mia\nkey Enter\nuntil ssMainMenu 5\n"
        "hook start-level 0 0\nuntil ssLevel 10\nuntil ssLevelHint 5\nuntil-field narrator.motion 2 5\n"
        "key Space\nuntil ssLevel 5\nframes 60\n"
        "click-sprite advice:1\nframes 5\nclick-sprite advice:2\nframes 5\nclick-sprite advice:3\nframes 5\n"
        "click-sprite advice:4\nframes 5\n"
        "click-sprite ticket\nuntil ssLevelHint 3\nuntil-field narrator.motion 2 5\nkey Space\nuntil ssCookSchool 10\n"
        "until ssLevelHint 5\n" + std::string(AnswerHint));
    const TJsonValue playing = Settled();
    ASSERT_EQ(Int(playing, "campaign.player.advice_count"), 0);
    ASSERT_TRUE(AllResting(playing));
    driven->Send("frames 50\n");
    const TJsonValue kept = Dump();
    EXPECT_EQ(At(kept, "state").text, "ssCookSchool") << "a board with a move is left alone";
    EXPECT_EQ(Types(kept), Types(playing));

    driven->Send("hook cook-board zFmdzFmd mdzFmdzF zFmdzFmd mdzFmdzF zFmdzFmd mdzFmdzF zFmdzFmd mdzFmdzF\n"
                 "frames 2\n");
    const TJsonValue stuck = Dump();
    EXPECT_EQ(At(stuck, "state").text, "ssLevelHint");
    EXPECT_EQ(Int(stuck, "overlay.hint_kind"), 22);
    driven->Send(std::string(AnswerHint) + "frames 2\n");
    const TJsonValue renewed = Dump();
    int falling = 0;
    for (const TJsonValue& column : At(renewed, "cook.cells").items)
        for (const TJsonValue& cell : column.items) falling += Int(cell, "state") == 4;
    EXPECT_EQ(falling, 64) << "a new board falls in";
    const TJsonValue settled = Settled();
    EXPECT_EQ(At(settled, "state").text, "ssCookSchool");
    EXPECT_TRUE(AllResting(settled));
    driven->Send("quit\n");
    EXPECT_EQ(driven->Finish(), 0) << ReadText(work / "game.log");
}

INSTANTIATE_TEST_SUITE_P(Editions, CookSchoolEndToEnd, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Russian" : "English"; });

}  // namespace
}  // namespace tortivane::test
