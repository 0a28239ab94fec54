/*
 * Holds the rules of the jigsaw and changes nothing but the puzzle data it is given. A puzzle
 * comes from NewPuzzle or RestorePuzzle; PickUpTile, TurnTile and DropTile then change a tile's
 * flags, and MoveTile turns those flags into position and scale frame by frame. A tile's index
 * ties together the layout, the deal order and the saved record, so the tile list must keep the
 * layout's order. The centre of a tile to place becomes a top-left corner when LockIn runs, and
 * code that reads x and y has to know which one it has.
 */
#include "extragames/PuzzleModel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace tortivane {

namespace {

constexpr double QuarterTurn = std::numbers::pi / 2;

int RoundHalfEven(double value) { return int(std::nearbyint(value)); }

void PlaceOnSlot(TPuzzleTile& tile, int slot) {
    tile.slot = slot;
    tile.x = PuzzleSlots[slot].x;
    tile.y = PuzzleSlots[slot].y;
    tile.visible = true;
}

std::vector<TPuzzleTile> TilesOf(const std::vector<TTileSource>& layout) {
    std::vector<TPuzzleTile> tiles;
    tiles.reserve(layout.size());
    for (size_t i = 0; i < layout.size(); ++i) {
        TPuzzleTile tile;
        tile.homeX = layout[i].x + PictureLeft;
        tile.homeY = layout[i].y + PictureTop;
        tile.width = layout[i].width;
        tile.height = layout[i].height;
        // Depths start 2 apart and distinct: 12 tiles get 101 to 123, all above LockedDepth.
        tile.depth = 101 + 2 * int(i);
        tiles.push_back(tile);
    }
    return tiles;
}

void LockIn(TPuzzleTile& tile) {
    tile.toPlace = false;
    tile.x = tile.homeX;
    tile.y = tile.homeY;
    tile.depth = LockedDepth;
    tile.homing = false;
    tile.scaleMode = 0;
    tile.scale = 1.0;
}

}  // namespace

bool TPuzzle::Finished() const {
    // An empty puzzle counts as finished, since no tile is left to place.
    return std::none_of(tiles.begin(), tiles.end(), [](const TPuzzleTile& tile) { return tile.toPlace; });
}

int TPuzzle::Carried() const {
    for (size_t i = 0; i < tiles.size(); ++i)
        if (tiles[i].carried) return int(i);
    return -1;
}

double AngleOfTurns(int quarterTurns) { return QuarterTurn * ((quarterTurns % 4 + 4) % 4); }

int TurnsOfAngle(double angle) {
    if (!std::isfinite(angle)) return 0;
    // A saved 4.712 divides to 2.9998 and rounds to 3; -pi/2 gives -1 and wraps to 3. The wrap is
    // done in doubles so that a huge angle is reduced before it becomes an int.
    const double turns = std::nearbyint(angle / QuarterTurn);
    return int(std::fmod(std::fmod(turns, 4.0) + 4.0, 4.0));
}

TPuzzle NewPuzzle(const std::vector<TTileSource>& layout, TRandom& random) {
    TPuzzle puzzle;
    puzzle.tiles = TilesOf(layout);
    // The draws come in a fixed order, x and turn tile by tile and then one key per tile;
    // reordering them gives a different puzzle for the same random sequence.
    for (TPuzzleTile& tile : puzzle.tiles) {
        tile.x = random.Next(500);
        tile.y = 0;
        tile.quarterTurns = random.Next(4);
    }
    // Each index with a random key, sorted by key; equal keys keep index order.
    struct TKeyed {
        int key, index;
    };
    std::vector<TKeyed> keyed;
    for (int i = 0; i < puzzle.Count(); ++i) keyed.push_back({random.Next(300), i});
    // Keys 40, 7, 40 give the deal order 1, 0, 2. The bound is written pass + 1 < size because
    // size - 1 would wrap round for an empty layout.
    for (size_t pass = 0; pass + 1 < keyed.size(); ++pass)
        for (size_t i = 0; i + 1 < keyed.size() - pass; ++i)
            if (keyed[i + 1].key < keyed[i].key) std::swap(keyed[i], keyed[i + 1]);
    for (const TKeyed& entry : keyed) puzzle.dealOrder.push_back(entry.index);
    // A layout of fewer than three tiles deals what it has.
    puzzle.nextDeal = std::min(SlotCount, puzzle.Count());
    for (int slot = 0; slot < puzzle.nextDeal; ++slot) PlaceOnSlot(puzzle.tiles[size_t(puzzle.dealOrder[size_t(slot)])], slot);
    return puzzle;
}

bool RestorePuzzle(const std::vector<TTileSource>& layout, const TRenovationSave& save, TPuzzle& puzzle) {
    const size_t count = layout.size();
    // The signs are tested before the casts, as a negative count turned into size_t would become a
    // huge number.
    if (save.tileCount < 0 || size_t(save.tileCount) != count || save.dealOrder.size() != count ||
        save.tiles.size() != count || save.nextDeal < 0 || size_t(save.nextDeal) > count)
        return false;
    std::vector<bool> dealt(count, false);
    for (const int32_t index : save.dealOrder) {
        // As many entries as tiles, all in range and none repeated, make a permutation: {2, 0, 3,
        // 1} passes, {2, 0, 2, 1} fails at the second 2.
        if (index < 0 || size_t(index) >= count || dealt[size_t(index)]) return false;
        dealt[size_t(index)] = true;
    }
    // The slot must be in range here because MendRestoredPuzzle and PlaceOnSlot index their arrays
    // with it unchecked.
    for (const TSavedTile& saved : save.tiles)
        if (saved.slot < 0 || saved.slot >= SlotCount || !std::isfinite(saved.x) || !std::isfinite(saved.y))
            return false;

    TPuzzle restored;
    restored.tiles = TilesOf(layout);
    restored.dealOrder = save.dealOrder;
    restored.nextDeal = save.nextDeal;
    for (size_t i = 0; i < count; ++i) {
        // Whether a tile was carried or homing is not in the record. A tile to place therefore
        // starts from the defaults, small and homing, and flies from its saved position to its
        // slot.
        TPuzzleTile& tile = restored.tiles[i];
        const TSavedTile& saved = save.tiles[i];
        tile.x = saved.x;
        tile.y = saved.y;
        tile.depth = saved.depth;
        tile.quarterTurns = TurnsOfAngle(saved.angle);
        tile.slot = saved.slot;
        tile.toPlace = saved.toPlace != 0;
        if (!tile.toPlace) {
            tile.homing = false;
            tile.scale = 1.0;
        }
    }
    for (int position = 0; position < restored.nextDeal; ++position)
        restored.tiles[size_t(restored.dealOrder[size_t(position)])].visible = true;
    MendRestoredPuzzle(restored);
    // The caller's puzzle is replaced only after every check has passed.
    puzzle = std::move(restored);
    return true;
}

void MendRestoredPuzzle(TPuzzle& puzzle) {
    std::array<bool, SlotCount> held{};
    std::vector<TPuzzleTile*> sharing;  // waiting on a slot another tile holds
    for (int position = 0; position < puzzle.nextDeal; ++position) {
        TPuzzleTile& tile = puzzle.tiles[size_t(puzzle.dealOrder[size_t(position)])];
        if (!tile.toPlace) continue;
        // The first tile in deal order keeps the slot. Later ones wait until all holders are
        // known: with slots 0, 0, 2 the second tile moves to the free slot 1.
        if (held[size_t(tile.slot)]) {
            sharing.push_back(&tile);
            continue;
        }
        held[size_t(tile.slot)] = true;
        // A tile kept somewhere off the picture would fly home from there, if ever.
        const bool onScreen = tile.x >= 0 && tile.x <= 800 && tile.y >= 0 && tile.y <= 600;
        if (!onScreen) PlaceOnSlot(tile, tile.slot);
    }
    const auto freeSlot = [&held] {
        const auto it = std::find(held.begin(), held.end(), false);
        return it == held.end() ? -1 : int(it - held.begin());
    };
    for (TPuzzleTile* tile : sharing) {
        const int slot = freeSlot();
        if (slot < 0) break;
        PlaceOnSlot(*tile, slot);
        held[size_t(slot)] = true;
    }
    // Every slot that no dealt tile holds takes the next tile of the deal, as a drop would
    // have dealt it: a kept puzzle whose dealt tiles are all in is never stuck.
    for (int slot = freeSlot(); slot >= 0 && puzzle.nextDeal < puzzle.Count(); slot = freeSlot()) {
        TPuzzleTile& tile = puzzle.tiles[size_t(puzzle.dealOrder[size_t(puzzle.nextDeal++)])];
        tile.visible = true;
        // The deal counter has moved on but the slot is still free, so the loop offers it to the
        // next tile. It ends when the slots are full or the deal runs out.
        if (!tile.toPlace) continue;  // a tile already in takes no slot
        PlaceOnSlot(tile, slot);
        held[size_t(slot)] = true;
    }
    // Tiles in the picture are shown wherever the deal stands.
    for (TPuzzleTile& tile : puzzle.tiles)
        if (!tile.toPlace) tile.visible = true;
}

TRenovationSave SavePuzzle(const TPuzzle& puzzle) {
    TRenovationSave save;
    save.tileCount = puzzle.Count();
    save.nextDeal = puzzle.nextDeal;
    save.dealOrder = puzzle.dealOrder;
    for (const TPuzzleTile& tile : puzzle.tiles) {
        TSavedTile saved;
        saved.x = tile.x;
        saved.y = tile.y;
        saved.depth = tile.depth;
        saved.angle = AngleOfTurns(tile.quarterTurns);
        saved.toPlace = tile.toPlace ? 1 : 0;
        saved.slot = tile.slot;
        save.tiles.push_back(saved);
    }
    return save;
}

bool TileHitTest(const TPuzzleTile& tile, double cx, double cy, const std::function<int(int, int)>& alphaAt) {
    if (!tile.visible || tile.scale <= 0) return false;
    const double angle = -AngleOfTurns(tile.quarterTurns);
    // Undoes the drawing in reverse: centre to origin, scale, turn, then half the size to count
    // from the top-left. For an 80 by 60 tile at full scale with one quarter turn, a point 10
    // pixels right of the centre becomes picture pixel (40, 20), 10 above the middle. At scale
    // 0.6, 30 screen pixels are 50 picture pixels.
    const double dx = RoundHalfEven(RoundHalfEven(cx - tile.x) / tile.scale);
    const double dy = RoundHalfEven(RoundHalfEven(cy - tile.y) / tile.scale);
    const int u = RoundHalfEven(std::cos(angle) * dx - std::sin(angle) * dy + tile.width / 2.0);
    if (u <= 0 || u >= tile.width) return false;
    const int v = RoundHalfEven(std::sin(angle) * dx + std::cos(angle) * dy + tile.height / 2.0);
    if (v <= 0 || v >= tile.height) return false;
    return alphaAt(u, v) > 10;
}

int PickUpTile(TPuzzle& puzzle, double cx, double cy, const std::function<bool(int)>& hit) {
    int chosen = -1;
    for (int i = 0; i < puzzle.Count(); ++i) {
        const TPuzzleTile& tile = puzzle.tiles[size_t(i)];
        if (!tile.toPlace || !hit(i)) continue;
        if (chosen < 0 || tile.depth > puzzle.tiles[size_t(chosen)].depth) chosen = i;
    }
    if (chosen < 0) return -1;
    TPuzzleTile& tile = puzzle.tiles[size_t(chosen)];
    // Tiles above the chosen one sink by 2 to make room. With 12 tiles the old top goes from 123
    // to 121 and the carried tile gets 122. The second test keeps a lowered tile at 4 or more,
    // above the locked ones.
    for (TPuzzleTile& other : puzzle.tiles)
        if (other.depth > tile.depth && other.depth - 2 > 3) other.depth -= 2;
    // The extra 2 lifts the tile up and left while it is carried, and DropTile adds it back: a
    // tile at 300 pressed at 310 has grabX 12, is carried at 298 and is dropped at 300.
    tile.grabX = cx - tile.x + 2;
    tile.grabY = cy - tile.y + 2;
    tile.carried = true;
    tile.depth = puzzle.Count() * 2 + 98;
    // Homing stays set even after a tile has reached its slot, so without this MoveTile would pull
    // the carried tile back towards it.
    tile.homing = false;
    tile.scaleMode = 1;
    return chosen;
}

void TurnTile(TPuzzle& puzzle) {
    for (TPuzzleTile& tile : puzzle.tiles)
        if (tile.carried) tile.quarterTurns = (tile.quarterTurns + 1) % 4;
}

TDropResult DropTile(TPuzzle& puzzle, int& dealt) {
    dealt = -1;
    const int index = puzzle.Carried();
    if (index < 0) return TDropResult::NotCarried;
    TPuzzleTile& tile = puzzle.tiles[size_t(index)];
    tile.carried = false;
    tile.x += 2;
    tile.y += 2;
    // Half the size turns the centre into a top-left to compare with home. An 80 wide tile with
    // homeX 141 locks for a centre x strictly between 171 and 191. Width and height need no
    // swapping, as a turned tile is refused anyway.
    const bool near = std::abs(tile.x - tile.width / 2.0 - tile.homeX) < LockDistance &&
                      std::abs(tile.y - tile.height / 2.0 - tile.homeY) < LockDistance;
    if (!near || tile.quarterTurns != 0) {
        tile.homing = true;
        tile.scaleMode = -1;
        return TDropResult::FliesBack;
    }
    LockIn(tile);
    tile.shineCount = ShineCount;
    tile.shineTimer = ShineInterval;
    if (puzzle.nextDeal < puzzle.Count()) {
        dealt = puzzle.dealOrder[size_t(puzzle.nextDeal)];
        TPuzzleTile& next = puzzle.tiles[size_t(dealt)];
        // A locked tile keeps its slot number, which is how the next one finds the place just
        // freed.
        PlaceOnSlot(next, tile.slot);
        ++puzzle.nextDeal;
    }
    return TDropResult::LockedIn;
}

void MoveTile(TPuzzleTile& tile, double delta, double cursorX, double cursorY, TRandom& random,
              const std::function<void(double, double)>& shine) {
    if (tile.carried) {
        tile.x = cursorX - tile.grabX;
        tile.y = cursorY - tile.grabY;
    }
    if (tile.shineCount > 0) {
        if (tile.shineTimer > 0) {
            tile.shineTimer -= delta;
        } else {
            // Sparkles come after locking, when x and y are the top-left, so an offset within the
            // size falls on the tile.
            const int sx = random.Next(tile.width), sy = random.Next(tile.height);
            shine(tile.x + sx, tile.y + sy);
            tile.shineTimer = ShineInterval;
            --tile.shineCount;
        }
    }
    if (tile.scaleMode < 0) {
        tile.scale = std::max(SmallScale, tile.scale - ScaleSpeed * delta);
        // The exact comparison works because std::max returns the bound itself once it is reached.
        // The whole change from 0.6 to 1.0 takes about 0.04 s.
        if (tile.scale == SmallScale) tile.scaleMode = 0;
    } else if (tile.scaleMode > 0) {
        tile.scale = std::min(1.0, tile.scale + ScaleSpeed * delta);
        if (tile.scale == 1.0) tile.scaleMode = 0;
    }
    if (tile.homing && tile.toPlace) {
        const TPuzzlePoint target = PuzzleSlots[std::clamp(tile.slot, 0, SlotCount - 1)];
        const double dx = target.x - tile.x, dy = target.y - tile.y;
        const double distance = std::hypot(dx, dy);
        const double step = delta * HomingSpeed * 100;
        // A step is 900 pixels per second, or 14.4 at a delta of 0.016. Snapping when the step
        // covers the distance prevents overshoot and, for a tile resting on its slot, a division
        // by zero.
        if (step >= distance) {
            tile.x = target.x;
            tile.y = target.y;
        } else {
            tile.x += dx / distance * step;
            tile.y += dy / distance * step;
        }
    }
}

}  // namespace tortivane
