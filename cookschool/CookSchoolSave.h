// The board a player left unfinished, as the player record keeps it: the 64 piece types
// and the progress of each slot. A damaged record never breaks the school: pieces of an
// unknown type give a fresh board, and progress is brought back into its slot's range.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "cookschool/CookSchoolBoard.h"
#include "cookschool/CookSchoolRecipes.h"
#include "shell/save/PlayerRecords.h"

namespace tortivane {

// Every saved type is an ingredient (0..31).
bool SavedPiecesUsable(const std::array<int32_t, PieceCount>& types);
// The saved progress of a slot needing `required`: a number from 0 to `required`; anything
// else (not a number, infinite, out of range) is brought to the nearest end, or 0.
double SavedProgress(double value, int required);

// The slots of a level's recipe, with the saved progress when the board is saved.
std::vector<TIngredientSlot> SlotsFor(const TCookSchool_Level& recipe, const TPlayerRecord* saved);
// The board and the slots' progress into the player record.
void StoreBoard(const TCookSchoolBoard& board, TPlayerRecord& record);

}  // namespace tortivane
