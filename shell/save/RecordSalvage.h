// What can be saved of a player record whose layout broke (a line lost or added, a flag
// spoiled): the name, the play times, the cake flags, the level and its clock, the
// campaign flags, and the rest when it still reads. The record's fixed part is a run of
// numbers (score, times, cakes), the board flag, a run of numbers (board, slots, level,
// clock) and a run of flags; each value is taken from the end of its run that a lost or
// added line elsewhere in the run does not shift.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "shell/save/PlayerRecords.h"

namespace tortivane {

// True when the lines from `at` hold the fixed part of a record, near enough in length to
// be one; `p` then holds what could be read (start values for the rest) and `next` is the
// first line after what was used.
bool SalvageRecord(const std::vector<std::string_view>& lines, size_t at, size_t end, TPlayerRecord& p,
                   size_t& next);

}  // namespace tortivane
