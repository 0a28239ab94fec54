// The autoplay in the cook school: when every piece rests, the swap a player would make
// (a line of an ingredient still needed, else any line), as two presses on the pieces;
// the advice on a dead board, and now and then to see its suggestion; once the cake
// stands on the shelf, sometimes a look into its recipe, then back to the map.
#include <optional>

#include "autoplay/AutoplayContext.h"
#include "autoplay/AutoplayLog.h"
#include "cookschool/CookSchool.h"
#include "shell/Form1.h"

namespace tortivane {

namespace {

constexpr double AdviceChance = 0.03, RecipeChance = 0.4;
constexpr uint64_t ShelfLookMs = 2500;

struct TSwap {
    TCell a, b;
};

bool AllResting(const TCookSchoolBoard& board) {
    if (board.pieces.size() != size_t(PieceCount)) return false;
    for (const TPiece& piece : board.pieces)
        if (piece.dead || piece.state != psResting || !piece.visible) return false;
    return true;
}

TTypeGrid Types(const TCookSchoolBoard& board) {
    TTypeGrid types{};
    for (auto& column : types) column.fill(-1);
    for (const TPiece& piece : board.pieces)
        if (!piece.dead && piece.column >= 0 && piece.column < BoardSize && piece.row >= 0 && piece.row < BoardSize)
            types[size_t(piece.column)][size_t(piece.row)] = piece.type;
    return types;
}

// The line cells the swap makes, each weighed by whether its ingredient is still needed.
int SwapScore(TTypeGrid types, const TSwap& swap, const std::vector<int>& needed) {
    std::swap(types[size_t(swap.a.column)][size_t(swap.a.row)], types[size_t(swap.b.column)][size_t(swap.b.row)]);
    TLineGrid flags{};
    if (!FindLineCells(types, flags)) return 0;
    int score = 0;
    for (int c = 0; c < BoardSize; ++c)
        for (int r = 0; r < BoardSize; ++r) {
            if (!flags[size_t(c)][size_t(r)]) continue;
            const int type = types[size_t(c)][size_t(r)];
            score += std::find(needed.begin(), needed.end(), type) != needed.end() ? 10 : 1;
        }
    return score;
}

std::optional<TSwap> ChooseSwap(const TCookSchoolBoard& board) {
    const TTypeGrid types = Types(board);
    std::vector<int> needed;
    for (const TIngredientSlot& slot : board.slots)
        if (!slot.dead && slot.progress < slot.required) needed.push_back(slot.type);
    std::optional<TSwap> best;
    int bestScore = 0;
    for (int c = 0; c < BoardSize; ++c)
        for (int r = 0; r < BoardSize; ++r)
            for (const TCell other : {TCell{c + 1, r}, TCell{c, r + 1}}) {
                if (other.column >= BoardSize || other.row >= BoardSize) continue;
                const TSwap swap{{c, r}, other};
                const int score = SwapScore(types, swap, needed);
                if (score > bestScore) {
                    bestScore = score;
                    best = swap;
                }
            }
    return best;
}

bool PressCell(TAutoplayContext& context, TCell cell, uint64_t thinkMs) {
    return context.PressTarget("cell:" + std::to_string(cell.column) + "," + std::to_string(cell.row), thinkMs);
}

bool AfterTheCake(TAutoplayContext& context, const TCookSchool& school) {
    if (context.cakeMadeAt == 0) context.cakeMadeAt = context.Now();
    if (!context.Passed(context.cakeMadeAt, ShelfLookMs)) return false;
    if (context.Chance(RecipeChance) && context.PressTarget("tablet:" + std::to_string(school.level), 1200)) {
        context.log.Note("recipe");
        context.pacing.Wait(context.Now(), 1500);
        return true;
    }
    context.pacing.Wait(context.Now(), 1500);
    return context.PressTarget("mapbutton", 1200);
}

}  // namespace

bool PlayCookSchool(TAutoplayContext& context) {
    TForm1& form = context.form;
    TCookSchool* school = CookSchoolOf(form);
    if (form.Fade.Running() || school == nullptr) return false;
    const TCookSchoolBoard& board = school->board;
    if (board.phase == cpCakeMade) return AfterTheCake(context, *school);
    if (board.phase != cpNone || !AllResting(board)) return false;
    const std::optional<TSwap> swap = ChooseSwap(board);
    if (!swap || (context.Chance(AdviceChance) && form.CurrentPlayer().adviceCount > 0)) {
        // The advice suggests a move, or renews a dead board through its hint.
        for (int slot = 4; slot >= 1; --slot)
            if (context.PressTarget("advice:" + std::to_string(slot), 900)) {
                context.log.Note(swap ? "advice" : "dead_board");
                context.pacing.Wait(context.Now(), 1200);
                return true;
            }
        if (!swap) return false;
    }
    if (!PressCell(context, swap->a, 600) || !PressCell(context, swap->b, 350)) return false;
    context.pacing.Wait(context.Now(), 300);
    return true;
}

}  // namespace tortivane
