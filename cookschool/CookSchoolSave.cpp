/*
 * Moves an unfinished board between play and the player record: loading checks the piece types and
 * rebuilds the slots from the recipe, and storing writes the pieces and progress back.
 */
#include "cookschool/CookSchoolSave.h"

#include <algorithm>
#include <cmath>

namespace tortivane {

bool SavedPiecesUsable(const std::array<int32_t, PieceCount>& types) {
    return std::all_of(types.begin(), types.end(),
                       [](int32_t type) { return type >= 0 && type < IngredientTypeCount; });
}

double SavedProgress(double value, int required) {
    // NaN has to go first, because clamp's comparisons with it are all false and would hand it
    // back. Infinities need no test: they clamp to an end.
    if (std::isnan(value)) return 0;
    return std::clamp(value, 0.0, double(std::max(required, 0)));
}

std::vector<TIngredientSlot> SlotsFor(const TCookSchool_Level& recipe, const TPlayerRecord* saved) {
    std::vector<TIngredientSlot> slots;
    const int count = std::clamp(recipe.ingredientCount, 0, std::min(MaxRecipeIngredients, IngredientSlotCount));
    for (int i = 0; i < count; ++i) {
        TIngredientSlot slot;
        slot.type = recipe.types[size_t(i)];
        slot.required = recipe.required[size_t(i)];
        if (saved) slot.progress = slot.shown = SavedProgress(saved->slotProgress[size_t(i)], slot.required);
        slots.push_back(slot);
    }
    return slots;
}

void StoreBoard(const TCookSchoolBoard& board, TPlayerRecord& record) {
    // Pieces are stored only from a full board with none dead; otherwise the record keeps its
    // earlier pieces, while slot progress is still written.
    if (board.pieces.size() == size_t(PieceCount)) {
        bool whole = std::none_of(board.pieces.begin(), board.pieces.end(), [](const TPiece& p) { return p.dead; });
        if (whole) record.boardPieces = board.SavedTypes();
    }
    for (size_t i = 0; i < board.slots.size() && i < record.slotProgress.size(); ++i)
        record.slotProgress[i] = board.slots[i].progress;
}

}  // namespace tortivane
