/*
 * Runs a match-three board frame by frame. A click swaps the cells of two neighbouring pieces at
 * once, and MovePiece then carries their pixels along; when they come to rest, the line test
 * either starts them shaking or sends a fruitless swap back. After the shaking, FindLines,
 * RemoveLines and DropAndRefill run in that order, because the later two read the lineFlags the
 * test leaves behind. Removed pieces feed the slots, and MoveSlot turns full slots into the cake
 * phase. Swap partners refer to each other by vector index, so removed pieces are hidden and
 * reused in place, not erased.
 */
#include "cookschool/CookSchoolBoard.h"

#include <algorithm>
#include <cstdlib>

namespace tortivane {

namespace {

// Placeholders run from 100 to 163, one per cell, so ingredient types have to stay below 100 or a
// piece could match a cell that should not count.
constexpr int UniqueBase = 100;  // types of pieces that take part in no line
constexpr double SlotRiseSpeed = 300.0, SlotRestTop = 513.0, SlotGoneTop = 610.0;
constexpr double IconRiseSpeed = 100.0, IconTopFull = 14.0;

// One axis towards its target: true when it snapped there.
bool StepAxis(double& value, double target, double step) {
    // With a step of 8.4 and 58 pixels to go, six steps reach 50.4 and the seventh snaps to 58, so
    // a piece cannot overshoot or jitter around its target.
    if (value + step < target) {
        value += step;
        return false;
    }
    if (target < value - step) {
        value -= step;
        return false;
    }
    value = target;
    return true;
}

bool StepTowards(TPiece& piece, double delta) {
    const double step = PieceSpeed * delta;
    // Both axes are stepped before the results are combined; a direct && would hold y still until
    // x had arrived.
    const bool x = StepAxis(piece.x, piece.targetX, step);
    const bool y = StepAxis(piece.y, piece.targetY, step);
    return x && y;
}

void Target(TPiece& piece) {
    piece.targetX = CellLeft(piece.column);
    piece.targetY = CellTop(piece.row);
}

bool Neighbours(TCell a, TCell b) {
    return (a.column == b.column && std::abs(a.row - b.row) == 1) ||
           (a.row == b.row && std::abs(a.column - b.column) == 1);
}

}  // namespace

bool FindLineCells(const TTypeGrid& grid, TLineGrid& flags) {
    for (auto& column : flags) column.fill(0);
    bool any = false;
    for (int c = 0; c < BoardSize; ++c) {
        for (int r = 0; r < BoardSize; ++r) {
            const int t = grid[size_t(c)][size_t(r)];
            // A run of four is flagged by two overlapping triples. Flags are set to 1, not counted
            // up, so a cell shared by a row and a column still adds just one to the totals in
            // DropAndRefill.
            if (c + 2 < BoardSize && grid[size_t(c + 1)][size_t(r)] == t && grid[size_t(c + 2)][size_t(r)] == t) {
                for (int k = 0; k < 3; ++k) flags[size_t(c + k)][size_t(r)] = 1;
                any = true;
            }
            if (r + 2 < BoardSize && grid[size_t(c)][size_t(r + 1)] == t && grid[size_t(c)][size_t(r + 2)] == t) {
                for (int k = 0; k < 3; ++k) flags[size_t(c)][size_t(r + k)] = 1;
                any = true;
            }
        }
    }
    return any;
}

std::optional<TBoardMove> FindMoveIn(const TTypeGrid& grid) {
    // Returns false off the board and leaves `type` alone, so the candidates below may reach past
    // the edge without a check of their own.
    const auto at = [&](int row, int column, int& type) {
        if (row < 0 || row >= BoardSize || column < 0 || column >= BoardSize) return false;
        type = grid[size_t(column)][size_t(row)];
        return true;
    };
    // The six cells from which one step completes a line with the pair at (a, c), (a, c + 1),
    // each with the cell it steps into; `flip` reads rows as columns.
    struct TCandidate {
        int da, dc, toC;
    };
    // For a pair in row 3, columns 4 and 5, {1, -1, -1} looks at row 4, column 3, and moves that
    // piece up into row 3, column 3; {0, -2, -1} looks at row 3, column 2, and moves it one to the
    // right.
    static constexpr TCandidate Candidates[] = {
        {-1, -1, -1}, {0, -2, -1}, {1, -1, -1}, {-1, 2, 2}, {0, 3, 2}, {1, 2, 2},
    };
    const auto search = [&](int a, int c, bool flip) -> std::optional<TBoardMove> {
        const auto cell = [&](int lineIndex, int along) {
            return flip ? TCell{lineIndex, along} : TCell{along, lineIndex};
        };
        const auto typeAt = [&](int lineIndex, int along, int& type) {
            return flip ? at(along, lineIndex, type) : at(lineIndex, along, type);
        };
        int first = 0, second = 0;
        if (!typeAt(a, c, first) || !typeAt(a, c + 1, second) || first != second) return std::nullopt;
        for (const TCandidate& candidate : Candidates) {
            int third = 0;
            if (typeAt(a + candidate.da, c + candidate.dc, third) && third == first)
                return TBoardMove{cell(a + candidate.da, c + candidate.dc), cell(a, c + candidate.toC)};
        }
        return std::nullopt;
    };
    for (int i = 0; i < BoardSize; ++i) {
        for (int b = 0; b + 1 < BoardSize; ++b) {
            if (auto move = search(i, b, false)) return move;  // row i, columns b and b + 1
            if (auto move = search(i, b, true)) return move;   // column i, rows b and b + 1
        }
    }
    return std::nullopt;
}

TCookSchoolBoard::TCookSchoolBoard(TRandom& random, std::vector<int> ingredientTypes)
    : random_(random), ingredients_(std::move(ingredientTypes)) {
    // An empty list gets type 0, so that RandomIngredient has something to index.
    if (ingredients_.empty()) ingredients_.push_back(0);
    for (auto& column : positionTop) column.fill(0);
}

int TCookSchoolBoard::RandomIngredient() { return ingredients_[size_t(random_.Next(int(ingredients_.size())))]; }

void TCookSchoolBoard::MakePiece(int column, int row, int type, double top) {
    TPiece piece;
    piece.column = column;
    piece.row = row;
    piece.type = type;
    piece.x = CellLeft(column);
    piece.y = top;
    piece.state = psFalling;
    Target(piece);
    pieces.push_back(piece);
}

void TCookSchoolBoard::CreatePieces(const std::array<int32_t, PieceCount>* saved) {
    pieces.clear();
    pieces.reserve(PieceCount);
    for (int c = 0; c < BoardSize; ++c) {
        for (int r = 0; r < BoardSize; ++r) {
            int type = RandomIngredient();
            // Row 7 starts at -50 and row 0 at -806, 108 pixels apart against 58 between cells. At
            // the common 840 pixels per second row 7 lands after about 0.58 s and row 0 after
            // about 1 s, so columns fill from the bottom.
            double top = 108.0 * r - 806.0;
            if (saved) {
                type = (*saved)[size_t(c * BoardSize + r)];
                // A saved piece starts in its cell but still as falling, so its first step snaps
                // it to rest and runs the line test.
                top = CellTop(r);
            }
            MakePiece(c, r, type, top);
        }
    }
}

void TCookSchoolBoard::Renew() {
    selected = secondSelected = TCell{};
    // A cake phase survives the renewal; a pending selection is dropped, because its piece is
    // gone.
    if (phase == cpSelected) phase = cpNone;
    CreatePieces(nullptr);
}

void TCookSchoolBoard::StopHint() {
    if (!hintShown) return;
    hintShown = false;
    if (onHintStopped) onHintStopped();
}

// Works from the flags of the latest FindLines, so call it straight after a test that returned
// true.
void TCookSchoolBoard::StartShakingLines() {
    for (TPiece& piece : pieces) {
        if (piece.dead || !piece.visible || lineFlags[size_t(piece.column)][size_t(piece.row)] == 0) continue;
        piece.state = psShaking;
        piece.shake = 0;
    }
}

void TCookSchoolBoard::MovePiece(int index, double delta, double px, double py, int w, int h) {
    TPiece& piece = pieces[size_t(index)];
    if (piece.dead) return;
    // Stored before the state's rule runs: DropAndRefill, which a shaking piece may call below,
    // reads the top of the column from this table to stack new pieces above it.
    positionTop[size_t(piece.column)][size_t(piece.row)] = piece.y;
    switch (piece.state) {
    case psShrinking:
        StepTowards(piece, delta);
        piece.scale -= 3.0 * delta;
        if (piece.scale <= 0.05) piece.dead = true;
        break;
    case psLeaving:
        StepTowards(piece, delta);
        break;
    case psSwappingBack:
        if (StepTowards(piece, delta)) piece.state = psResting;
        break;
    case psSwapping: {
        if (StepTowards(piece, delta)) piece.state = psResting;
        // The first of the pair to arrive rests and waits; the second finds its partner at rest
        // and decides for both.
        if (piece.state != psResting || piece.partner < 0) break;
        TPiece& partner = pieces[size_t(piece.partner)];
        if (partner.state != psResting) break;
        piece.partner = partner.partner = -1;
        if (FindLines(0)) {
            StartShakingLines();
        } else {
            // No line came of it: the cells are swapped back at once and the pieces travel home as
            // psSwappingBack, which ends in rest without another line test.
            std::swap(piece.column, partner.column);
            std::swap(piece.row, partner.row);
            piece.state = partner.state = psSwappingBack;
            Target(piece);
            Target(partner);
            phase = cpNone;
            selected = secondSelected = TCell{};
        }
        break;
    }
    case psFalling:
        if (StepTowards(piece, delta)) {
            piece.state = psResting;
            // Pieces still falling do not count, so a line is found by whichever of its pieces
            // lands last.
            if (FindLines(0)) StartShakingLines();
        }
        break;
    case psResting:
        piece.hovered = px > piece.x && px < piece.x + w && py > piece.y && py < piece.y + h;
        if (piece.hovered) {
            piece.angle += CircleSpeed * delta;
            while (piece.angle >= 360) piece.angle -= 360;
        }
        break;
    case psShaking:
        piece.shake += ShakeSpeed * delta;
        // At 50 units a second this takes 0.3 s. The first piece to get there acts for its whole
        // line; the refill sets the others to falling, so they do not repeat the removal.
        if (piece.shake >= 15) {
            // The flags are worked out afresh, since another landing or swap may have overwritten
            // them during the shake.
            FindLines(1);
            RemoveLines();
            DropAndRefill();
            piece.state = psFalling;
        }
        break;
    default:
        break;
    }
}

// The first press selects and a press on a neighbour swaps. A press elsewhere, or one made while
// the selected piece is not at rest, moves the selection instead. In the cake phases a press does
// nothing.
void TCookSchoolBoard::ClickPiece(int index) {
    TPiece& piece = pieces[size_t(index)];
    if (piece.dead || !piece.visible || piece.state != psResting) return;
    const TCell cell{piece.column, piece.row};
    if (phase == cpNone) {
        StopHint();
        selected = cell;
        phase = cpSelected;
        return;
    }
    if (phase != cpSelected) return;
    const int other = PieceAt(selected);
    if (!Neighbours(cell, selected) || other < 0 || pieces[size_t(other)].state != psResting) {
        selected = cell;
        return;
    }
    StopHint();
    TPiece& partner = pieces[size_t(other)];
    // The logical cells change hands now and the pixels follow later, so PieceAt and SavedTypes
    // already see the swap as done.
    std::swap(piece.column, partner.column);
    std::swap(piece.row, partner.row);
    piece.partner = other;
    partner.partner = index;
    piece.state = partner.state = psSwapping;
    Target(piece);
    Target(partner);
    phase = cpNone;
    selected = secondSelected = TCell{};
    if (onSwap) onSwap();
}

bool TCookSchoolBoard::FindLines(int mode) {
    int unique = UniqueBase;
    // With a different number in each cell, a cell whose piece is hidden or moving breaks any run
    // through it.
    for (auto& column : typeGrid)
        for (int& cell : column) cell = unique++;
    for (const TPiece& piece : pieces) {
        if (piece.dead) continue;
        const bool counts = piece.visible && (piece.state == psResting || (mode == 1 && piece.state == psShaking));
        if (counts) typeGrid[size_t(piece.column)][size_t(piece.row)] = piece.type;
    }
    return FindLineCells(typeGrid, lineFlags);
}

void TCookSchoolBoard::RemoveLines() {
    for (TPiece& piece : pieces) {
        if (piece.dead || !piece.visible || lineFlags[size_t(piece.column)][size_t(piece.row)] == 0) continue;
        // Only the pieces the line test counted stand in a flagged cell.
        if (piece.state != psResting && piece.state != psShaking) continue;
        if (onPieceRemoved) onPieceRemoved(piece.x + 27, piece.y + 27);
        piece.visible = false;
        // Three pieces fill one unit: for a slot that requires 1, progress goes 0.34, 0.68, then
        // 1.02 cut to 1.
        for (TIngredientSlot& slot : slots)
            if (slot.type == piece.type) slot.progress = std::min(slot.progress + SlotStep, double(slot.required));
        piece.shake = 0;
    }
}

// Needs the flags RemoveLines has just used. With rows 3 to 5 of a column flagged, the pieces in
// rows 0 to 2 drop by three, and the three hidden pieces become new ones in rows 2, 1 and 0.
void TCookSchoolBoard::DropAndRefill() {
    std::array<int, BoardSize> remaining{};
    for (int c = 0; c < BoardSize; ++c)
        for (int r = 0; r < BoardSize; ++r) remaining[size_t(c)] += lineFlags[size_t(c)][size_t(r)];
    for (TPiece& piece : pieces) {
        if (piece.dead) continue;
        const size_t c = size_t(piece.column);
        if (piece.visible) {
            int below = 0;
            for (int r = piece.row + 1; r < BoardSize; ++r) below += lineFlags[c][size_t(r)];
            if (below == 0) continue;
            piece.row += below;
            Target(piece);
            piece.state = psFalling;
            // The selection names a cell, not a piece; once another piece drops into it, the
            // choice no longer holds.
            if (TCell{piece.column, piece.row} == selected) {
                selected = TCell{};
                phase = phase == cpSelected ? cpNone : phase;
            }
            continue;
        }
        if (remaining[c] <= 0) continue;  // hidden before this removal: nothing to refill
        piece.row = --remaining[c];
        piece.type = RandomIngredient();
        const double topmost = *std::min_element(positionTop[c].begin(), positionTop[c].end());
        // With the column's top at 30, three new pieces start at -28, -86 and -144. Writing the
        // height back to positionTop is what makes the next one stack above this one.
        piece.y = std::min(topmost - CellPitch, -28.0);
        positionTop[c][size_t(piece.row)] = piece.y;
        piece.visible = true;
        Target(piece);
        piece.state = psFalling;
    }
}

std::optional<TBoardMove> TCookSchoolBoard::FindMove() {
    int unique = UniqueBase;
    for (auto& column : typeGrid)
        for (int& cell : column) cell = unique++;
    // Unlike in FindLines, hidden and moving pieces count too, so the answer suits a board for
    // which Settled holds.
    for (const TPiece& piece : pieces)
        if (!piece.dead) typeGrid[size_t(piece.column)][size_t(piece.row)] = piece.type;
    return FindMoveIn(typeGrid);
}

bool TCookSchoolBoard::Settled() const {
    // The size check keeps an empty board from passing, as all_of is true for an empty vector.
    return pieces.size() == size_t(PieceCount) && std::all_of(pieces.begin(), pieces.end(), [](const TPiece& piece) {
               return !piece.dead && piece.visible && piece.state == psResting;
           });
}

int TCookSchoolBoard::PieceAt(TCell cell) const {
    if (!cell.Valid()) return -1;
    // Swaps and drops leave the vector out of cell order, hence the search. Hidden pieces are
    // found as well, so a caller that needs a visible one has to check.
    for (size_t i = 0; i < pieces.size(); ++i)
        if (!pieces[i].dead && pieces[i].column == cell.column && pieces[i].row == cell.row) return int(i);
    return -1;
}

bool TCookSchoolBoard::AllSlotsFull() const {
    return std::none_of(slots.begin(), slots.end(), [](const TIngredientSlot& slot) { return slot.incomplete; });
}

bool TCookSchoolBoard::MoveSlot(int index, double delta) {
    TIngredientSlot& slot = slots[size_t(index)];
    if (slot.dead) return false;
    slot.shown = std::min(slot.shown + 10.0 * delta, slot.progress);
    // Fullness follows the shown amount, not the progress, so the slot is seen to fill first; one
    // that requires 0 is full on its first frame.
    if (slot.incomplete && slot.shown >= slot.required) slot.incomplete = false;
    bool cakeBegins = false;
    if (!slot.incomplete && phase < cpCake) {
        slot.iconTop = std::max(IconTopFull, slot.iconTop - IconRiseSpeed * delta);
        // Every slot tests this; the first that finds all full starts the cake, once.
        if (slot.iconTop <= IconTopFull && AllSlotsFull()) {
            phase = cpCake;
            cakeBegins = true;
        }
    }
    if (slot.motion == 1) {
        // Stops when the next step would reach 513, without snapping: from 600 in steps of 3 the
        // slot rests at 516.
        if (slot.top - SlotRiseSpeed * delta > SlotRestTop) slot.top -= SlotRiseSpeed * delta;
    } else {
        slot.top += SlotRiseSpeed * delta;
        if (slot.top >= SlotGoneTop) slot.dead = true;
    }
    return cakeBegins;
}

std::array<int32_t, PieceCount> TCookSchoolBoard::SavedTypes() const {
    std::array<int32_t, PieceCount> types{};
    // Indexed the way CreatePieces reads its saved types; a cell with no piece is written as type
    // 0.
    for (const TPiece& piece : pieces)
        if (!piece.dead) types[size_t(piece.column * BoardSize + piece.row)] = piece.type;
    return types;
}

}  // namespace tortivane
