// The player table's operations behind the profile screens: names as typed, a fresh
// record, adding and deleting players. Pure: no screen, no file.
#pragma once

#include <string>
#include <string_view>

#include "shell/save/PlayerRecords.h"

namespace tortivane {

// A typed name without its leading and trailing blanks; inner blanks stay.
std::string TrimName(std::string_view typed);

// What a new player starts with. Only the fields a new game depends on are written: the
// ticket-found flag, the scene states' ticket flags and copy counts are left as they are
// (starting the first level sets them).
void WriteNewPlayerRecord(TPlayerRecord& record, const std::string& name);

// The player count and the current index as the table keeps them.
struct TPlayerTable {
    TPlayerRecords& records;
    int& count;
    int& current;
};

// Writes a new record at index `count` and counts it; its index, or -1 when the table is
// full or the name is empty.
int AddPlayer(TPlayerTable table, const std::string& name);

// Deletes the current player. The last player in the list makes the previous one current;
// any other closes the gap and the next one becomes current; the only player leaves an
// empty table. The freed record is cleared as for a new player with an empty name. Nothing
// happens on an empty table.
void DeleteCurrentPlayer(TPlayerTable table);

}  // namespace tortivane
