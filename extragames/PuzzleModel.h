// The renovation jigsaw as plain data: the tiles, the deal into the three slots, picking
// up, turning and dropping, each frame's move, and the record kept in Config.cfg. No
// sprites and no drawing: the state's sprites show what this holds.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "shell/save/PlayerRecords.h"
#include "shell/util/Random.h"

namespace tortivane {

struct TPuzzlePoint {
    double x = 0, y = 0;
};

// The picture's top-left on the screen; a tile's home is its object's X, Y from there.
inline constexpr int PictureLeft = 61, PictureTop = 80;
// Where dealt tiles wait on the panel, 80 pixels apart.
inline constexpr TPuzzlePoint PuzzleSlots[3] = {{723, 190}, {723, 270}, {723, 350}};
inline constexpr int SlotCount = 3;
inline constexpr double SmallScale = 0.6;
inline constexpr double LockDistance = 10;    // a drop nearer than this, upright, locks in
inline constexpr double HomingSpeed = 9.0;    // x 100 pixels per second
inline constexpr double ScaleSpeed = 10.0;    // per second
inline constexpr int ShineCount = 10;
inline constexpr double ShineInterval = 0.09;
inline constexpr int LockedDepth = 2;

// One tile of the layout: its object's place in the picture and its picture's size.
struct TTileSource {
    int x = 0, y = 0;
    int width = 0, height = 0;
};

struct TPuzzleTile {
    // The centre while the tile is to place (it turns and scales about it); its top-left
    // once it has locked in.
    double x = 0, y = 0;
    int depth = 0;
    int quarterTurns = 0;  // clockwise quarter turns, 0..3; upright at 0
    bool toPlace = true;
    int slot = 0;
    bool visible = false;
    bool carried = false;
    bool homing = true;
    int scaleMode = 0;  // -1 shrinking to the slot's scale, 0 steady, +1 growing to full size
    double scale = SmallScale;
    double grabX = 0, grabY = 0;
    int homeX = 0, homeY = 0;
    int width = 0, height = 0;
    double shineTimer = ShineInterval;
    int shineCount = 0;
};

enum class TDropResult { NotCarried, LockedIn, FliesBack };

struct TPuzzle {
    std::vector<TPuzzleTile> tiles;
    std::vector<int32_t> dealOrder;
    int nextDeal = 0;

    int Count() const { return int(tiles.size()); }
    // No tile left to place.
    bool Finished() const;
    // The tile being carried, -1 for none.
    int Carried() const;
};

double AngleOfTurns(int quarterTurns);
// The nearest quarter turn of an angle in radians (a saved angle is text, so 3/2 pi may
// come back a hair off), 0..3.
int TurnsOfAngle(double angle);

// A new puzzle: each tile at a random X 0..499, Y 0, turned a random quarter, hidden; the
// deal order shuffled; the first three (fewer when the layout has fewer) dealt into the slots.
TPuzzle NewPuzzle(const std::vector<TTileSource>& layout, TRandom& random);
// The puzzle kept in the player's record, when it fits the layout: both lists as long as
// the layout, the deal order a permutation of its tiles, the deal counter within it, slots
// 0..2. False (and nothing built) otherwise, so the caller deals a new one.
bool RestorePuzzle(const std::vector<TTileSource>& layout, const TRenovationSave& save, TPuzzle& puzzle);
// What a kept puzzle needs to be finished: a dealt tile kept off the screen goes back to its
// slot, and every slot no dealt tile holds is dealt the next tile.
void MendRestoredPuzzle(TPuzzle& puzzle);
TRenovationSave SavePuzzle(const TPuzzle& puzzle);

// Whether (cx, cy) lies on a visible, opaque pixel of the tile; `alphaAt` reads the
// tile picture's alpha at a pixel inside it.
bool TileHitTest(const TPuzzleTile& tile, double cx, double cy, const std::function<int(int u, int v)>& alphaAt);

// Left press at (cx, cy) over the tiles `hit` accepts: the topmost tile still to place
// (the first in tile order among equal depths) is taken up above all others. Its index,
// -1 when no such tile is hit.
int PickUpTile(TPuzzle& puzzle, double cx, double cy, const std::function<bool(int index)>& hit);
// Right press: the carried tile turns a quarter clockwise.
void TurnTile(TPuzzle& puzzle);
// Left release: the carried tile locks in at its home when near and upright (and the next
// tile of the deal takes its slot), else it flies back. `dealt` is the tile dealt, -1 none.
TDropResult DropTile(TPuzzle& puzzle, int& dealt);
// One frame of a tile: carried, it follows the cursor; dropped, it homes to its slot and
// scales; `shine` receives each sparkle of a tile that has just locked in.
void MoveTile(TPuzzleTile& tile, double delta, double cursorX, double cursorY, TRandom& random,
              const std::function<void(double, double)>& shine);

}  // namespace tortivane
