// Values of a player record that no play can produce (a level outside the campaign, a
// negative clock, a cake flag of 7, a board piece no recipe has) are damage: each is set
// to the nearest sound value. The scenes' counts are left for the restore, which knows the
// level's scenes.
#pragma once

#include "shell/save/PlayerRecords.h"

namespace tortivane {

// The most advice a level starts with.
inline constexpr int32_t MaxAdvice = 4;
inline constexpr int32_t IngredientTypes = 32;
inline constexpr int PuzzleSlots = 3;

// True when something was out of range (and has been mended).
bool MendRecordRanges(TPlayerRecord& p);

}  // namespace tortivane
