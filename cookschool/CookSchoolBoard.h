// The cook school's match-three board as plain logic: the 64 pieces with their cells and
// states, the line test, the removal, the drop and refill, the move search, and the slots
// that count the removed ingredients. Nothing here draws; the sprites read it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "shell/util/Random.h"

namespace tortivane {

inline constexpr int BoardSize = 8;
inline constexpr int PieceCount = BoardSize * BoardSize;
inline constexpr int CellLeft0 = 97, CellTop0 = 30, CellPitch = 58;
// The inside edge of the board's top frame, just above the first row of cells.
inline constexpr int BoardInnerTop = CellTop0 - 4;
inline constexpr double PieceSpeed = 840.0;    // pixels per second, each axis
inline constexpr double ShakeSpeed = 50.0;     // units per second; 15 units before removal
inline constexpr double CircleSpeed = 740.0;   // degrees per second while hovered
inline constexpr double SlotStep = 0.34;       // what one removed piece adds to its slots

enum TPieceState : int {
    psShrinking = 0,
    psLeaving = 1,
    psSwapping = 2,
    psSwappingBack = 3,
    psFalling = 4,
    psResting = 5,
    psShaking = 6,
};

enum TCookPhase : int { cpNone = 0, cpSelected = 1, cpCake = 2, cpCakeMade = 3 };

struct TCell {
    int column = -1, row = -1;
    bool Valid() const { return column >= 0 && row >= 0; }
    bool operator==(const TCell&) const = default;
};

inline double CellLeft(int column) { return CellLeft0 + CellPitch * column; }
inline double CellTop(int row) { return CellTop0 + CellPitch * row; }

struct TPiece {
    int column = 0, row = 0;
    int type = 0;
    int state = psFalling;
    bool visible = true;
    bool dead = false;
    double x = 0, y = 0;
    double targetX = 0, targetY = 0;
    int partner = -1;
    bool hovered = false;
    double angle = 0;   // degrees
    double shake = 0;
    double scale = 1;
};

struct TIngredientSlot {
    int type = 0;
    int required = 0;
    double progress = 0;    // 0..required
    double shown = 0;       // follows the progress at 10 a second
    bool incomplete = true;
    bool iconShown = true;
    double iconTop = 28;    // the icon's offset from the slot's top; rises to 14 when full
    double top = 600;
    int motion = 1;         // 1 rising, 2 sinking
    bool dead = false;
};

// The swap the advice suggests: the third piece and the cell of the pair it moves into.
struct TBoardMove {
    TCell from, to;
};

using TTypeGrid = std::array<std::array<int, BoardSize>, BoardSize>;  // [column][row]
using TLineGrid = std::array<std::array<uint8_t, BoardSize>, BoardSize>;

// Whether any three equal cells stand in a row or column; flags every cell of such a run.
bool FindLineCells(const TTypeGrid& grid, TLineGrid& flags);
// The first move that makes a line, scanning rows and columns pair by pair; none when the
// board is dead. `grid` is [column][row].
std::optional<TBoardMove> FindMoveIn(const TTypeGrid& grid);

class TCookSchoolBoard {
public:
    TCookSchoolBoard(TRandom& random, std::vector<int> ingredientTypes);

    // 64 pieces, column by column: from `saved` (column * 8 + row) in their cells, or
    // with random types above the window; all falling.
    void CreatePieces(const std::array<int32_t, PieceCount>* saved);
    // Every piece gone and 64 new ones falling in (a board with no move left).
    void Renew();

    // One frame of a piece (while the cook school is the screen): its position into the
    // table, its motion, its state's rule. (px, py) is the pointer, (w, h) the piece's size.
    void MovePiece(int index, double delta, double px, double py, int w, int h);
    // A press on a resting piece.
    void ClickPiece(int index);
    // The line test (mode 0 resting pieces, mode 1 resting and shaking ones).
    bool FindLines(int mode);
    void RemoveLines();
    void DropAndRefill();
    std::optional<TBoardMove> FindMove();

    // Every cell holds a piece at rest: nothing falls, swaps or shakes.
    bool Settled() const;
    // The piece standing in a cell (by its logical cell); -1 for none.
    int PieceAt(TCell cell) const;
    bool AllSlotsFull() const;
    // One frame of a slot; true in the one frame its filling completes the last slot
    // (the cake phase begins).
    bool MoveSlot(int index, double delta);
    // The types by cell, column * 8 + row, as the player record keeps them.
    std::array<int32_t, PieceCount> SavedTypes() const;

    std::vector<TPiece> pieces;
    std::vector<TIngredientSlot> slots;
    int phase = cpNone;
    TCell selected, secondSelected;
    bool hintShown = false;
    TTypeGrid typeGrid{};
    TLineGrid lineFlags{};
    std::array<std::array<double, BoardSize>, BoardSize> positionTop{};  // [column][row]

    // What the drawing side does about it: a piece leaves the board at this point (its
    // middle); a shown hint must stop; a swap restarts the advice-hint timer.
    std::function<void(double x, double y)> onPieceRemoved;
    std::function<void()> onHintStopped;
    std::function<void()> onSwap;

private:
    int RandomIngredient();
    void StartShakingLines();
    void StopHint();
    void MakePiece(int column, int row, int type, double top);

    TRandom& random_;
    std::vector<int> ingredients_;
};

}  // namespace tortivane
