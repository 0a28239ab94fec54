// The cook school board as plain logic: lines, removal, drop and refill, the move search,
// swaps, slots, and the saved board's checks. Boards are drawn as eight rows of letters
// (a = type 0, b = 1, ...), top row first.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "cookschool/CookSchoolBoard.h"
#include "cookschool/CookSchoolSave.h"

namespace tortivane {
namespace {

using TRows = std::array<const char*, BoardSize>;

// Rows are drawn top first but the grid is indexed column first, so the two indexes trade places
// here; an e becomes 4. Each drawn row needs BoardSize letters, because they are read by position.
TTypeGrid Grid(const TRows& rows) {
    TTypeGrid grid{};
    for (int r = 0; r < BoardSize; ++r)
        for (int c = 0; c < BoardSize; ++c) grid[size_t(c)][size_t(r)] = rows[size_t(r)][c] - 'a';
    return grid;
}

// A board whose 64 pieces rest in their cells with the drawn types.
struct TBoardFixture {
    // Declared before the board because members are built in this order and the board's
    // initialiser uses it.
    TRandom random;
    TCookSchoolBoard board{random, {0, 1, 2, 3, 4}};
    explicit TBoardFixture(const TRows& rows) {
        std::array<int32_t, PieceCount> types{};
        const TTypeGrid grid = Grid(rows);
        // The flat array runs down one column after another: column 2, row 3 is entry 2 * 8 + 3 =
        // 19.
        for (int c = 0; c < BoardSize; ++c)
            for (int r = 0; r < BoardSize; ++r) types[size_t(c * BoardSize + r)] = grid[size_t(c)][size_t(r)];
        board.CreatePieces(&types);
        // Only resting pieces form lines in mode 0, so each piece is put at rest at its target
        // height and a test can search for lines without running frames first. The cell's
        // positionTop entry is set to the same height so that it agrees with the piece.
        for (TPiece& piece : board.pieces) {
            piece.state = psResting;
            piece.y = piece.targetY;
            board.positionTop[size_t(piece.column)][size_t(piece.row)] = piece.y;
        }
    }
    // Looks the piece up by the cell it holds now. After a drop the same cell can name another
    // piece, so a test that follows one piece keeps its index instead.
    TPiece& At(int column, int row) { return board.pieces[size_t(board.PieceAt({column, row}))]; }
    // Frames of 10 ms until nothing moves, shakes or falls (or a limit).
    void Settle(int frames = 600) {
        // By default 600 frames of 0.01 s give six seconds of board time, and each frame moves all
        // pieces once.
        for (int f = 0; f < frames; ++f)
            for (int i = 0; i < PieceCount; ++i) board.MovePiece(i, 0.01, -1, -1, 54, 54);
    }
};

// No three equal in a row anywhere: the letters repeat every two cells, shifted by rows.
constexpr TRows Quiet = {
    "abcdabcd", "cdabcdab", "abcdabcd", "cdabcdab", "abcdabcd", "cdabcdab", "abcdabcd", "cdabcdab",
};

TEST(CookSchoolLines, ThreeOrMoreInARowOrColumnAreFlaggedAndNothingElse) {
    struct TCase {
        const char* what;
        TRows rows;
        std::vector<std::pair<int, int>> flagged;  // column, row
    };
    // The boards after the first are Quiet with letters changed to draw runs of e, which Quiet
    // itself lacks. In the cross, the row spans columns 2 to 4 and the column spans rows 1 to 3;
    // their shared cell (3, 2) is listed once, so five cells are expected.
    const TCase cases[] = {
        {"none", Quiet, {}},
        {"a row of three",
         {"eeebabcd", "cdabcdab", "abcdabcd", "cdabcdab", "abcdabcd", "cdabcdab", "abcdabcd", "cdabcdab"},
         {{0, 0}, {1, 0}, {2, 0}}},
        {"a column of four at the right edge",
         {"abcdabce", "cdabcdae", "abcdabce", "cdabcdae", "abcdabcd", "cdabcdab", "abcdabcd", "cdabcdab"},
         {{7, 0}, {7, 1}, {7, 2}, {7, 3}}},
        {"a cross of a row and a column",
         {"abcdabcd", "cdaecdab", "abeeebcd", "cdaecdab", "abcdabcd", "cdabcdab", "abcdabcd", "cdabcdab"},
         {{2, 2}, {3, 2}, {4, 2}, {3, 1}, {3, 3}}},
    };
    for (const TCase& test : cases) {
        TLineGrid flags{};
        EXPECT_EQ(FindLineCells(Grid(test.rows), flags), !test.flagged.empty()) << test.what;
        int count = 0;
        for (const auto& column : flags)
            for (const uint8_t flag : column) count += flag;
        // The total and the cell checks work together: if the sum equals the number of listed
        // cells and each of those is 1, no other cell can be flagged.
        EXPECT_EQ(count, int(test.flagged.size())) << test.what;
        for (const auto& [c, r] : test.flagged) EXPECT_EQ(flags[size_t(c)][size_t(r)], 1) << test.what << " " << c << "," << r;
    }
}

// Only resting pieces make lines in mode 0; shaking ones count too in mode 1.
TEST(CookSchoolLines, OnlyRestingPiecesCountAndShakingOnesInTheSecondMode) {
    TBoardFixture fixture({"eeebabcd", "cdabcdab", "abcdabcd", "cdabcdab", "abcdabcd", "cdabcdab", "abcdabcd",
                           "cdabcdab"});
    // This is the middle of the only run, so without it just two separate e pieces remain and its
    // state alone decides the result.
    fixture.At(1, 0).state = psFalling;
    EXPECT_FALSE(fixture.board.FindLines(0));
    fixture.At(1, 0).state = psShaking;
    EXPECT_FALSE(fixture.board.FindLines(0));
    EXPECT_TRUE(fixture.board.FindLines(1));
}

TEST(CookSchoolRemoval, RemovedPiecesFillTheirSlotsNeverPastTheAmount) {
    TBoardFixture fixture({"abcdabcd", "cdabcdab", "eeeeabcd", "cdabcdab", "abcdabcd", "cdabcdab", "abcdabcd",
                           "cdabcdab"});
    // Four e pieces of type 4 go from row 2. The first slot climbs to 0.34, 0.68, then 1.02 cut to
    // 1, and the fourth piece adds nothing. The type 0 slot stays at zero because no a is removed.
    fixture.board.slots = {{.type = 4, .required = 1}, {.type = 0, .required = 5}};
    int removed = 0;
    fixture.board.onPieceRemoved = [&](double, double) { ++removed; };
    ASSERT_TRUE(fixture.board.FindLines(0));
    fixture.board.RemoveLines();
    EXPECT_EQ(removed, 4);
    EXPECT_DOUBLE_EQ(fixture.board.slots[0].progress, 1.0) << "4 x 0.34 stops at the amount";
    EXPECT_DOUBLE_EQ(fixture.board.slots[1].progress, 0.0);
    // Removal only hides the pieces, which still hold their cells; reusing them is left to
    // DropAndRefill, not called here.
    for (int c = 0; c < 4; ++c) EXPECT_FALSE(fixture.At(c, 2).visible);
}

// A slot needing 8 fills with the 24th piece: 23 x 0.34 falls short.
TEST(CookSchoolRemoval, ASlotOfEightFillsWithTheTwentyFourthPiece) {
    TIngredientSlot slot{.type = 0, .required = 8};
    // The capped sum is worked on a bare slot: 23 steps reach 7.82, and the next gives 8.16, cut
    // to 8. The cap yields the amount itself, so the exact comparison at the end holds.
    for (int i = 0; i < 23; ++i) slot.progress = std::min(slot.progress + SlotStep, double(slot.required));
    EXPECT_LT(slot.progress, 8.0);
    slot.progress = std::min(slot.progress + SlotStep, double(slot.required));
    EXPECT_EQ(slot.progress, 8.0);
}

TEST(CookSchoolDrop, PiecesAboveFallAndNewOnesFillTheColumnFromTheLowestEmptiedRow) {
    // Column 2 loses rows 3, 4 and 5.
    TBoardFixture fixture({"abcdabcd", "cdabcdab", "abcdabcd", "cdeacdab", "abedabcd", "cdecdcab", "abcdabcd",
                           "cdabcdab"});
    TCookSchoolBoard& board = fixture.board;
    // Indices are taken before the drop, because a piece keeps its place in the list while its row
    // changes.
    const int top0 = board.PieceAt({2, 0}), top2 = board.PieceAt({2, 2});
    const int gone3 = board.PieceAt({2, 3}), gone5 = board.PieceAt({2, 5});
    const int below = board.PieceAt({2, 6});
    ASSERT_TRUE(board.FindLines(0));
    board.RemoveLines();
    board.DropAndRefill();
    // Three cells empty out below rows 0 to 2, so each piece there sinks by three: row 0 to 3, row
    // 2 to 5.
    EXPECT_EQ(board.pieces[size_t(top0)].row, 3);
    EXPECT_EQ(board.pieces[size_t(top2)].row, 5);
    EXPECT_EQ(board.pieces[size_t(top2)].state, psFalling);
    EXPECT_EQ(board.pieces[size_t(below)].row, 6) << "nothing below the line moves";
    EXPECT_EQ(board.pieces[size_t(below)].state, psResting);
    // The reused pieces: visible again, in rows 2, 1, 0 in list order, stacked above the window.
    EXPECT_TRUE(board.pieces[size_t(gone3)].visible);
    EXPECT_EQ(board.pieces[size_t(gone3)].row, 2);
    EXPECT_EQ(board.pieces[size_t(gone5)].row, 0);
    EXPECT_LE(board.pieces[size_t(gone3)].y, -28);
    // A smaller y is higher up, so the piece bound for row 0 starts above the one bound for row 2
    // and they arrive in order.
    EXPECT_LT(board.pieces[size_t(gone5)].y, board.pieces[size_t(gone3)].y);
    // Every cell holds exactly one piece.
    std::array<int, PieceCount> seen{};
    for (const TPiece& piece : board.pieces) ++seen[size_t(piece.column * BoardSize + piece.row)];
    for (const int count : seen) EXPECT_EQ(count, 1);
}

TEST(CookSchoolDrop, APieceFallingIntoTheSelectedCellClearsTheSelection) {
    TBoardFixture fixture({"abcdabcd", "cdabcdab", "abcdabcd", "cdabcdab", "abcdabcd", "eeecdcab", "abcdabcd",
                           "cdabcdab"});
    // The selected piece is part of the e line in row 5. Once it is removed, the piece from row 4
    // takes that cell, and since the selection is stored as a cell it would otherwise point at a
    // piece the player never clicked.
    fixture.board.ClickPiece(fixture.board.PieceAt({0, 5}));
    ASSERT_EQ(fixture.board.phase, cpSelected);
    ASSERT_TRUE(fixture.board.FindLines(0));
    fixture.board.RemoveLines();
    fixture.board.DropAndRefill();
    EXPECT_FALSE(fixture.board.selected.Valid());
    EXPECT_EQ(fixture.board.phase, cpNone);
}

TEST(CookSchoolMoves, TheSearchFindsAOneStepLineOrReportsADeadBoard) {
    struct TCase {
        const char* what;
        TRows rows;
        bool found;
        TCell from, to;
    };
    // In the second board the e at (3, 3) rises one row to join the pair in columns 4 and 5. The
    // edge pair has no other e on the board. The last board also offers a second move, the b at
    // (3, 5) going down beside the two b pieces in row 6, so its expected cells also fix which
    // move the search prefers.
    const TCase cases[] = {
        {"dead board", Quiet, false, {}, {}},
        {"third cell left of a row pair, one row down",
         {"abcdabcd", "cdabcdab", "abcdeecd", "cdaecdab", "abcdabcd", "cdabcdab", "abcdabcd", "cdabcdab"},
         true, {3, 3}, {3, 2}},
        {"a column pair at the edge with no third cell in reach",
         {"abcdabcd", "cdabcdab", "abcdabcd", "cdabcdab", "abcdabcd", "cdabcdae", "abcdabce", "cdabcdab"},
         false, {}, {}},
        {"third cell three to the right of a row pair, in the same row",
         {"abcdabcd", "cdabcdab", "abcdabcd", "cdabcdab", "abcdabcd", "cdabcdab", "eefebbcd", "cdabcdab"},
         true, {3, 6}, {2, 6}},
    };
    for (const TCase& test : cases) {
        const auto move = FindMoveIn(Grid(test.rows));
        EXPECT_EQ(move.has_value(), test.found) << test.what;
        // A wrong presence or absence has already been reported above; skipping here avoids
        // reading an empty result.
        if (!move || !test.found) continue;
        EXPECT_EQ(move->from, test.from) << test.what;
        EXPECT_EQ(move->to, test.to) << test.what;
        // The suggested swap really makes a line.
        TTypeGrid grid = Grid(test.rows);
        // The swap is made on a fresh grid, so the line search confirms the move independently of
        // the expected cells.
        std::swap(grid[size_t(move->from.column)][size_t(move->from.row)], grid[size_t(move->to.column)][size_t(move->to.row)]);
        TLineGrid flags{};
        EXPECT_TRUE(FindLineCells(grid, flags)) << test.what;
    }
}

TEST(CookSchoolSwaps, ASwapThatMakesNoLineGoesBackAndChangesNothing) {
    TBoardFixture fixture(Quiet);
    TCookSchoolBoard& board = fixture.board;
    board.slots = {{.type = 0, .required = 5}};
    const auto before = board.SavedTypes();
    const int a = board.PieceAt({0, 0}), b = board.PieceAt({1, 0});
    board.ClickPiece(a);
    board.ClickPiece(b);
    EXPECT_EQ(board.pieces[size_t(a)].state, psSwapping);
    EXPECT_EQ(board.phase, cpNone);
    // Settling covers both the swap and the way back, so the checks below see the finished result.
    fixture.Settle();
    EXPECT_EQ(board.SavedTypes(), before);
    EXPECT_EQ(board.pieces[size_t(a)].column, 0);
    EXPECT_EQ(board.pieces[size_t(a)].x, CellLeft(0));
    EXPECT_EQ(board.pieces[size_t(a)].state, psResting);
    EXPECT_EQ(board.slots[0].progress, 0.0);
}

TEST(CookSchoolSwaps, ASwapThatMakesALineShakesItAwayAndCountsIt) {
    TBoardFixture fixture({"abcdabcd", "cdabcdab", "abcdeecd", "cdaecdab", "abcdabcd", "cdabcdab", "abcdabcd",
                           "cdabcdab"});
    TCookSchoolBoard& board = fixture.board;
    // The required 5 keeps the cap out of the way, since three pieces add only 1.02.
    board.slots = {{.type = 4, .required = 5}};
    int swaps = 0;
    board.onSwap = [&] { ++swaps; };
    board.ClickPiece(board.PieceAt({3, 3}));
    board.ClickPiece(board.PieceAt({3, 2}));
    EXPECT_EQ(swaps, 1);
    fixture.Settle();
    // At least three steps, not exactly three, because the refilled pieces are drawn at random and
    // may form further e lines. The small allowance absorbs rounding from repeated addition.
    EXPECT_GE(board.slots[0].progress, 3 * SlotStep - 1e-9);
    for (const TPiece& piece : board.pieces) {
        EXPECT_TRUE(piece.visible);
        EXPECT_EQ(piece.state, psResting);
    }
    EXPECT_FALSE(board.FindLines(0)) << "after settling no line is left standing";
}

TEST(CookSchoolSwaps, ANonNeighbourMovesTheSelectionAndAShownHintStopsOnAClick) {
    TBoardFixture fixture(Quiet);
    TCookSchoolBoard& board = fixture.board;
    int stopped = 0;
    board.onHintStopped = [&] { ++stopped; };
    // The hint is switched on by hand, so the first click alone must end it and report that once.
    board.hintShown = true;
    board.ClickPiece(board.PieceAt({0, 0}));
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(board.hintShown);
    board.ClickPiece(board.PieceAt({5, 5}));
    EXPECT_EQ(board.phase, cpSelected);
    // The extra parentheses keep the macro from splitting the braces at their comma.
    EXPECT_EQ(board.selected, (TCell{5, 5}));
    EXPECT_EQ(board.pieces[size_t(board.PieceAt({5, 5}))].state, psResting);
}

TEST(CookSchoolSlots, TheCakeBeginsOnceWhenEveryIconHasRisen) {
    TRandom random;
    TCookSchoolBoard board(random, {0, 1});
    // Both slots start with progress equal to their amount, so no pieces are needed and only the
    // icons' rise is left to run.
    board.slots = {{.type = 0, .required = 2, .progress = 2}, {.type = 1, .required = 3, .progress = 3}};
    int begins = 0;
    for (int frame = 0; frame < 300; ++frame)
        for (int i = 0; i < 2; ++i) begins += board.MoveSlot(i, 0.01);
    // The sum covers 600 calls, 300 frames for two slots, so the start must be reported by one
    // call and not repeated on later frames.
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(board.phase, cpCake);
    EXPECT_EQ(board.slots[0].iconTop, 14);
    EXPECT_GT(board.slots[0].top, 513);
    EXPECT_LE(board.slots[0].top, 516);
}

TEST(CookSchoolSave, DamagedSavedBoardsAreRefusedAndProgressIsBroughtIntoRange) {
    std::array<int32_t, PieceCount> types{};
    // 31 is the highest accepted type; -1 and 32 below lie just outside the range on either side.
    types.fill(31);
    EXPECT_TRUE(SavedPiecesUsable(types));
    for (const int32_t bad : {-1, 32, 1000}) {
        // One bad entry among valid ones is enough to refuse the whole board.
        types[17] = bad;
        EXPECT_FALSE(SavedPiecesUsable(types)) << bad;
    }
    struct TCase {
        double saved;
        double expected;
    };
    // The amount is 8, so 9 and infinity come down to 8 and negatives rise to 0. The value that is
    // not a number needs its own case: comparisons with it are false, so a plain clamp would let
    // it through.
    const TCase cases[] = {
        {3.4, 3.4}, {-2, 0}, {9, 8}, {std::numeric_limits<double>::quiet_NaN(), 0},
        {std::numeric_limits<double>::infinity(), 8}, {-std::numeric_limits<double>::infinity(), 0},
    };
    for (const TCase& test : cases) EXPECT_EQ(SavedProgress(test.saved, 8), test.expected) << test.saved;
}

TEST(CookSchoolSave, TheBoardAndProgressGoIntoTheRecordAndComeBackExactly) {
    TBoardFixture fixture(Quiet);
    fixture.board.slots = SlotsFor(Recipe(0), nullptr);
    // 2.38 is seven steps of 0.34, and the exact comparisons below require it to return without
    // rounding.
    fixture.board.slots[2].progress = 2.38;
    TPlayerRecord record;
    StoreBoard(fixture.board, record);
    const std::vector<TIngredientSlot> slots = SlotsFor(Recipe(0), &record);
    ASSERT_EQ(slots.size(), 5u);
    EXPECT_EQ(slots[2].progress, 2.38);
    EXPECT_EQ(slots[2].shown, 2.38);
    EXPECT_EQ(slots[0].type, 25);
    EXPECT_EQ(slots[0].required, 8);
    TRandom random;
    // This board is offered only type 0, so it can match the mixed Quiet board only if its types
    // come from the record.
    TCookSchoolBoard again(random, {0});
    again.CreatePieces(&record.boardPieces);
    EXPECT_EQ(again.SavedTypes(), fixture.board.SavedTypes());
}

TEST(CookSchoolBoardPieces, RenewingGivesSixtyFourNewPiecesFallingFromAboveTheWindow) {
    TBoardFixture fixture(Quiet);
    // Makes a selection first, so that the last check proves Renew clears it.
    fixture.board.ClickPiece(0);
    fixture.board.Renew();
    // Stops the test on a wrong size, since the loop below would pass on an empty list.
    ASSERT_EQ(fixture.board.pieces.size(), size_t(PieceCount));
    for (const TPiece& piece : fixture.board.pieces) {
        EXPECT_EQ(piece.state, psFalling);
        EXPECT_LT(piece.y, 0);
        EXPECT_GE(piece.type, 0);
        // 0 to 4 are the types the fixture gave its board, so renewed pieces must still be drawn
        // from that set.
        EXPECT_LE(piece.type, 4);
    }
    EXPECT_FALSE(fixture.board.selected.Valid());
}

}  // namespace
}  // namespace tortivane
