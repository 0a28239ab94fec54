// The renovation jigsaw's rules without sprites: the deal, the drops that lock in or fly
// back, picking the topmost tile, turning, homing, and the record kept in Config.cfg with
// the checks that send a damaged one to a new deal.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "extragames/PuzzleModel.h"

namespace tortivane {
namespace {

// Checks the jigsaw's rules on plain data: a made-up grid layout and a seeded deal stand in for
// pictures and chance, and small functions answer the hit questions that sprites would. NewPuzzle
// shuffles the tiles and fills the slots; PickUpTile, TurnTile and DropTile then act on the
// carried tile, and MoveTile brings a dropped one back to its slot. SavePuzzle and RestorePuzzle
// carry the same state through a record, which is either refused whole or mended until play can go
// on. Tiles are reached through dealOrder, which turns a position in the deal into a tile index.
constexpr int TileSize = 100;

// Four tiles to a row, 80 pixels apart though each is 100 wide, so neighbours overlap by 20. Tile
// 5 is in column 1 of row 1 and gets (60, 60).
std::vector<TTileSource> Layout(int count) {
    std::vector<TTileSource> layout;
    for (int i = 0; i < count; ++i) layout.push_back({(i % 4) * 80 - 20, (i / 4) * 80 - 20, TileSize, TileSize});
    return layout;
}

// The fixed seed makes the same deal on every run. Tests that depend on a tile's turn set
// quarterTurns themselves instead of relying on the deal.
TPuzzle Dealt(int count, uint32_t seed = 7) {
    TRandom random;
    random.Seed(seed);
    return NewPuzzle(Layout(count), random);
}

// The tile, carried, let go so that its centre lands (dx, dy) off its home's centre.
TDropResult DropAt(TPuzzle& puzzle, int index, double dx, double dy, int& dealt) {
    TPuzzleTile& tile = puzzle.tiles[size_t(index)];
    tile.carried = true;
    // A tile off its home is placed by its centre, while homeX and homeY are its top left corner,
    // hence the half size added. The 2 taken off matches the 2 that PickUpTile adds to the grab
    // offset; with it, 9 and -9 are equally near.
    tile.x = tile.homeX + TileSize / 2.0 + dx - 2;
    tile.y = tile.homeY + TileSize / 2.0 + dy - 2;
    return DropTile(puzzle, dealt);
}

TEST(PuzzleModel, ANewPuzzleDealsThreeTilesIntoTheSlotsInAShuffledOrder) {
    const TPuzzle puzzle = Dealt(12);
    EXPECT_EQ(puzzle.nextDeal, 3);
    std::vector<int32_t> sorted = puzzle.dealOrder;
    std::sort(sorted.begin(), sorted.end());
    // Sorted, the order must read 0 to 11: each tile is dealt once and none is left out.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(sorted[size_t(i)], i);
    EXPECT_NE(puzzle.dealOrder, sorted) << "seed 7 shuffles";
    for (int position = 0; position < 12; ++position) {
        // dealOrder gives the tile's index for a place in the deal. Only the first three are
        // shown, the tile at position p on slot p.
        const TPuzzleTile& tile = puzzle.tiles[size_t(puzzle.dealOrder[size_t(position)])];
        EXPECT_EQ(tile.visible, position < 3);
        if (position >= 3) continue;
        EXPECT_EQ(tile.slot, position);
        EXPECT_EQ(tile.x, PuzzleSlots[position].x);
        EXPECT_EQ(tile.y, PuzzleSlots[position].y);
        EXPECT_EQ(tile.scale, SmallScale);
    }
    // Tile 5 sits at (60, 60) in the layout; its home is that corner moved by the picture's own
    // place on the screen.
    EXPECT_EQ(puzzle.tiles[5].homeX, 80 - 20 + PictureLeft);
    EXPECT_EQ(puzzle.tiles[5].homeY, 80 - 20 + PictureTop);
}

TEST(PuzzleModel, ALayoutOfFewerThanThreeTilesDealsWhatItHas) {
    for (int count = 0; count < 3; ++count) {
        const TPuzzle puzzle = Dealt(count);
        EXPECT_EQ(puzzle.nextDeal, count);
        EXPECT_EQ(int(std::count_if(puzzle.tiles.begin(), puzzle.tiles.end(), [](const TPuzzleTile& t) { return t.visible; })),
                  count);
        // With no tiles there is nothing left to place, so an empty puzzle counts as finished from
        // the start.
        EXPECT_EQ(puzzle.Finished(), count == 0);
    }
}

// The limit is under 10 pixels on either axis, in both directions: 9 locks in and 10 does not. A
// turned tile flies back even from the exact spot.
TEST(PuzzleModel, AnUprightTileNearItsHomeLocksInAndAnyOtherFliesBack) {
    struct TCase {
        double dx, dy;
        int turns;
        TDropResult result;
    } cases[] = {
        {9, 0, 0, TDropResult::LockedIn},   {-9, 9, 0, TDropResult::LockedIn}, {10, 0, 0, TDropResult::FliesBack},
        {0, -10, 0, TDropResult::FliesBack}, {0, 0, 1, TDropResult::FliesBack}, {0, 0, 2, TDropResult::FliesBack},
    };
    for (const TCase& c : cases) {
        TPuzzle puzzle = Dealt(6);
        const int index = puzzle.dealOrder[0];
        puzzle.tiles[size_t(index)].quarterTurns = c.turns;
        int dealt = -1;
        EXPECT_EQ(DropAt(puzzle, index, c.dx, c.dy, dealt), c.result) << c.dx << "," << c.dy << " turns " << c.turns;
        const TPuzzleTile& tile = puzzle.tiles[size_t(index)];
        EXPECT_FALSE(tile.carried);
        if (c.result == TDropResult::LockedIn) {
            EXPECT_FALSE(tile.toPlace);
            // Once locked in, x holds the home's left edge and no longer the centre, so the
            // meaning of the position changes with toPlace.
            EXPECT_EQ(tile.x, tile.homeX);
            EXPECT_EQ(tile.depth, LockedDepth);
            EXPECT_EQ(tile.shineCount, ShineCount);
            // The first deal used positions 0 to 2, so position 3 comes next. It takes slot 0,
            // which the locked tile held, and the counter goes from 3 to 4.
            EXPECT_EQ(dealt, puzzle.dealOrder[3]) << "the next tile takes the freed slot";
            EXPECT_EQ(puzzle.tiles[size_t(dealt)].slot, 0);
            EXPECT_TRUE(puzzle.tiles[size_t(dealt)].visible);
            EXPECT_EQ(puzzle.nextDeal, 4);
        } else {
            EXPECT_TRUE(tile.toPlace);
            EXPECT_TRUE(tile.homing);
            // -1 shrinks the tile back to its slot size; picking up sets 1, and 0 means that the
            // scale is at rest.
            EXPECT_EQ(tile.scaleMode, -1);
            EXPECT_EQ(dealt, -1);
            EXPECT_EQ(puzzle.nextDeal, 3);
        }
    }
}

TEST(PuzzleModel, WhenTheDealRunsOutFreedSlotsStayEmptyAndTheLastDropFinishes) {
    TPuzzle puzzle = Dealt(4);
    // Every tile must be upright here, or a drop on its exact home would still fly back.
    for (TPuzzleTile& tile : puzzle.tiles) tile.quarterTurns = 0;
    int dealt = -1;
    for (int position = 0; position < 4; ++position) {
        EXPECT_FALSE(puzzle.Finished());
        EXPECT_EQ(DropAt(puzzle, puzzle.dealOrder[size_t(position)], 0, 0, dealt), TDropResult::LockedIn);
        // One of the four tiles waits outside the slots, so only the first drop deals. `dealt`
        // still holds that tile when the second drop begins, so DropTile itself has to set it back
        // to -1.
        EXPECT_EQ(dealt, position == 0 ? puzzle.dealOrder[3] : -1);
    }
    EXPECT_TRUE(puzzle.Finished());
    // DropTile looks for the carried tile by itself; with none in hand it reports that and changes
    // nothing the caller must undo.
    EXPECT_EQ(DropTile(puzzle, dealt), TDropResult::NotCarried);
}

TEST(PuzzleModel, APressTakesTheTopmostTileAndLiftsItAboveTheRest) {
    TPuzzle puzzle = Dealt(6);
    // Gives the tiles depths 101, 103 and so on to 111, so that the order is known whatever the
    // deal was. Tile 4 gets 109.
    for (int i = 0; i < 6; ++i) puzzle.tiles[size_t(i)].depth = 101 + 2 * i;
    const double startX = puzzle.tiles[4].x, startY = puzzle.tiles[4].y;
    // Tiles 1 and 4 both under the press; 4 is drawn on top.
    const int chosen = PickUpTile(puzzle, 300, 200, [](int index) { return index == 1 || index == 4; });
    ASSERT_EQ(chosen, 4);
    const TPuzzleTile& tile = puzzle.tiles[4];
    EXPECT_TRUE(tile.carried);
    // The lifted tile goes to 110 for six tiles, and tile 5, which was above it at 111, drops to
    // 109. Tiles below keep their depths, so no two end up equal.
    EXPECT_EQ(tile.depth, 6 * 2 + 98);
    EXPECT_EQ(tile.scaleMode, 1);
    // The 2 added here puts a tile held at pointer minus grab 2 pixels left of and above where it
    // lay, the shift that DropAt allows for.
    EXPECT_EQ(tile.grabX, 300 - startX + 2);
    EXPECT_EQ(tile.grabY, 200 - startY + 2);
    EXPECT_FALSE(tile.homing);
    EXPECT_EQ(puzzle.tiles[5].depth, 111 - 2) << "those above it move down";
    EXPECT_EQ(puzzle.tiles[3].depth, 107);
    EXPECT_EQ(puzzle.Carried(), 4);
    // A placed tile is never taken again.
    puzzle.tiles[4].carried = false;
    puzzle.tiles[4].toPlace = false;
    // The press does hit tile 4, so the refusal comes from toPlace alone.
    EXPECT_EQ(PickUpTile(puzzle, 0, 0, [](int index) { return index == 4; }), -1);
}

TEST(PuzzleModel, RightPressesTurnTheCarriedTileAQuarterAtATime) {
    TPuzzle puzzle = Dealt(3);
    TPuzzleTile& tile = puzzle.tiles[0];
    tile.quarterTurns = 1;
    TurnTile(puzzle);
    EXPECT_EQ(tile.quarterTurns, 1) << "only a carried tile turns";
    tile.carried = true;
    // From 1 the three presses give 2, 3 and 0. Turns are kept as whole quarters that wrap at
    // four, so the upright test in a drop never meets a rounding error.
    for (int press = 0; press < 3; ++press) TurnTile(puzzle);
    EXPECT_EQ(tile.quarterTurns, 0);
    EXPECT_EQ(AngleOfTurns(tile.quarterTurns), 0.0) << "upright is exactly 0";
}

TEST(PuzzleModel, ADroppedTileHomesToItsSlotAt900PixelsASecondAndShrinks) {
    TPuzzle puzzle = Dealt(3);
    TPuzzleTile& tile = puzzle.tiles[size_t(puzzle.dealOrder[1])];
    tile.x = PuzzleSlots[1].x - 180;
    tile.y = PuzzleSlots[1].y;
    tile.scale = 1.0;
    tile.scaleMode = -1;
    TRandom random;
    // A tenth of a second at 900 pixels a second covers 90 of the 180 pixels. The scale reaches
    // its small size within the same step, stops there and is not carried below it.
    MoveTile(tile, 0.1, 0, 0, random, [](double, double) {});
    EXPECT_DOUBLE_EQ(tile.x, PuzzleSlots[1].x - 90);
    EXPECT_DOUBLE_EQ(tile.scale, SmallScale);
    EXPECT_EQ(tile.scaleMode, 0);
    MoveTile(tile, 0.1, 0, 0, random, [](double, double) {});
    // The second step covers the remaining 90 pixels and must land on the slot exactly, hence the
    // strict comparison.
    EXPECT_EQ(tile.x, PuzzleSlots[1].x);
}

TEST(PuzzleModel, AKeptPuzzleComesBackExactlyWithItsQuarterTurns) {
    TPuzzle puzzle = Dealt(8);
    int dealt = -1;
    DropAt(puzzle, puzzle.dealOrder[0], 0, 0, dealt);
    puzzle.tiles[size_t(puzzle.dealOrder[1])].quarterTurns = 2;
    puzzle.tiles[size_t(puzzle.dealOrder[2])].quarterTurns = 3;
    // A place off the slot but still on the screen must survive the restore; only a tile that is
    // out of reach is moved back.
    puzzle.tiles[size_t(puzzle.dealOrder[2])].x = 333.25;
    TRenovationSave save = SavePuzzle(puzzle);
    // Angles come back from text a hair off.
    for (TSavedTile& saved : save.tiles) saved.angle += 1e-9 * (saved.angle > 4 ? -1 : 1);
    TPuzzle restored;
    ASSERT_TRUE(RestorePuzzle(Layout(8), save, restored));
    EXPECT_EQ(restored.dealOrder, puzzle.dealOrder);
    EXPECT_EQ(restored.nextDeal, puzzle.nextDeal);
    for (int i = 0; i < 8; ++i) {
        const TPuzzleTile &a = puzzle.tiles[size_t(i)], &b = restored.tiles[size_t(i)];
        EXPECT_EQ(b.x, a.x);
        EXPECT_EQ(b.y, a.y);
        EXPECT_EQ(b.depth, a.depth);
        EXPECT_EQ(b.quarterTurns, a.quarterTurns) << i;
        EXPECT_EQ(b.toPlace, a.toPlace);
        EXPECT_EQ(b.slot, a.slot);
        EXPECT_EQ(b.visible, a.visible);
    }
    EXPECT_EQ(TurnsOfAngle(std::numbers::pi * 1.5 - 1e-7), 3);
    // Just under a full circle rounds to four quarters, which must wrap to 0 so that the tile
    // still counts as upright.
    EXPECT_EQ(TurnsOfAngle(2 * std::numbers::pi - 1e-7), 0);
}

// Each case spoils one thing in a record that is otherwise good. For six tiles the bad values lie
// just outside the range: deal entry 6, slot 3, counter 7. A counter equal to the tile count is
// valid and means that all are dealt.
TEST(PuzzleModel, AKeptPuzzleThatDoesNotFitTheLayoutIsRefused) {
    const TRenovationSave good = SavePuzzle(Dealt(6));
    struct TCase {
        const char* what;
        void (*spoil)(TRenovationSave&);
    } cases[] = {
        {"count", [](TRenovationSave& s) { s.tileCount = 5; }},
        {"short deal", [](TRenovationSave& s) { s.dealOrder.pop_back(); }},
        {"short tiles", [](TRenovationSave& s) { s.tiles.pop_back(); }},
        {"deal entry out of range", [](TRenovationSave& s) { s.dealOrder[2] = 6; }},
        {"negative deal entry", [](TRenovationSave& s) { s.dealOrder[0] = -1; }},
        {"a tile dealt twice", [](TRenovationSave& s) { s.dealOrder[1] = s.dealOrder[0]; }},
        {"slot out of range", [](TRenovationSave& s) { s.tiles[3].slot = 3; }},
        {"deal counter past the end", [](TRenovationSave& s) { s.nextDeal = 7; }},
        {"negative deal counter", [](TRenovationSave& s) { s.nextDeal = -1; }},
    };
    TPuzzle restored;
    // The unspoiled record must load first; otherwise the refusals below could have another cause
    // than the spoiled field.
    ASSERT_TRUE(RestorePuzzle(Layout(6), good, restored));
    for (const TCase& c : cases) {
        TRenovationSave save = good;
        c.spoil(save);
        TPuzzle untouched;
        EXPECT_FALSE(RestorePuzzle(Layout(6), save, untouched)) << c.what;
        // A refusal must leave the caller's puzzle as it was, so a new deal can start without
        // clearing half-read tiles.
        EXPECT_TRUE(untouched.tiles.empty()) << c.what;
    }
}

TEST(PuzzleModel, AKeptPuzzleWithEveryTileInCountsAsFinished) {
    TRenovationSave save = SavePuzzle(Dealt(4));
    for (TSavedTile& tile : save.tiles) tile.toPlace = 0;
    // The counter moves along with the tiles: at 4 of 4 the whole deal is out, so the restore has
    // no slot to fill and shows every tile.
    save.nextDeal = 4;
    TPuzzle restored;
    ASSERT_TRUE(RestorePuzzle(Layout(4), save, restored));
    EXPECT_TRUE(restored.Finished());
    for (const TPuzzleTile& tile : restored.tiles) {
        EXPECT_TRUE(tile.visible);
        EXPECT_FALSE(tile.homing);
    }
}

// A kept puzzle that loads but could not be finished as it stands is mended: every slot
// that no dealt tile holds is dealt the next tile, and a tile kept off the screen is put
// back on its slot.
TEST(PuzzleModel, AKeptPuzzleThatCannotGoOnIsMended) {
    struct TCase {
        const char* what;
        void (*spoil)(TRenovationSave&);
        int nextDeal;                                        // after the restore
        std::array<int, SlotCount> slotDeal;                 // the deal position on each slot
    } cases[] = {
        {"the dealt tiles all in, none dealt after them",
         [](TRenovationSave& s) {
             // Slots 0 to 2 lose their tiles while the counter still says 3. The restore deals
             // positions 3, 4 and 5 into them and ends at 6.
             for (int p = 0; p < 3; ++p) s.tiles[size_t(s.dealOrder[size_t(p)])].toPlace = 0;
         },
         6, {3, 4, 5}},
        {"a dealt tile far off the picture",
         [](TRenovationSave& s) { s.tiles[size_t(s.dealOrder[1])].x = 5000; }, 3, {0, 1, 2}},
        {"two dealt tiles on one slot",
         [](TRenovationSave& s) { s.tiles[size_t(s.dealOrder[1])].slot = 0; }, 3, {0, 1, 2}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TRenovationSave save = SavePuzzle(Dealt(8));
        c.spoil(save);
        TPuzzle restored;
        ASSERT_TRUE(RestorePuzzle(Layout(8), save, restored));
        EXPECT_EQ(restored.nextDeal, c.nextDeal);
        for (int slot = 0; slot < SlotCount; ++slot) {
            // slotDeal holds places in the deal, not tile indices, so the tile is found through
            // dealOrder.
            const TPuzzleTile& tile = restored.tiles[size_t(restored.dealOrder[size_t(c.slotDeal[size_t(slot)])])];
            EXPECT_TRUE(tile.visible && tile.toPlace) << "slot " << slot;
            EXPECT_EQ(tile.slot, slot);
            EXPECT_EQ(tile.x, PuzzleSlots[slot].x) << "slot " << slot;
            EXPECT_EQ(tile.y, PuzzleSlots[slot].y) << "slot " << slot;
        }
    }
}

TEST(PuzzleModel, TheHitTestLooksAtTheTurnedAndScaledPicture) {
    TPuzzleTile tile;
    tile.visible = true;
    tile.x = 400;
    tile.y = 300;
    tile.width = 100;
    tile.height = 60;
    tile.scale = 0.5;
    // Opaque only in the picture's right half.
    const auto rightHalf = [](int u, int) { return u > 50 ? 255 : 0; };
    // 15 pixels right of the centre at scale 0.5 is 30 in the picture, so u is about 80 and
    // opaque. The point at 385 gives about 20, which is clear.
    EXPECT_TRUE(TileHitTest(tile, 415, 300, rightHalf));
    EXPECT_FALSE(TileHitTest(tile, 385, 300, rightHalf));
    // The scaled half width is 25, so 30 pixels from the centre is outside, although the unscaled
    // picture would reach it.
    EXPECT_FALSE(TileHitTest(tile, 430, 300, rightHalf)) << "past the scaled edge";
    tile.quarterTurns = 1;  // a quarter clockwise: the right half now points down
    EXPECT_TRUE(TileHitTest(tile, 400, 315, rightHalf));
    EXPECT_FALSE(TileHitTest(tile, 415, 300, rightHalf));
    tile.visible = false;
    EXPECT_FALSE(TileHitTest(tile, 400, 315, rightHalf));
}

}  // namespace
}  // namespace tortivane
