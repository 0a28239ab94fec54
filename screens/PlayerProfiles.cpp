/*
 * Edits the player list so that the records in use stay at 0..count - 1 without gaps. TPlayerTable
 * holds references, so although it is passed by value, the changes reach the caller's records,
 * count and current index.
 */
#include "screens/PlayerProfiles.h"

#include <algorithm>

namespace tortivane {

namespace {

// Without the cast, letters above 127 would be negative where char is signed and would count as
// blanks.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

void ClearSceneState(TSceneState& scene) {
    for (TElementSlot& element : scene.elements) {
        for (TCopySlot& copy : element.copies) {
            copy.objectIndex = 0;
            copy.found = 1;
        }
        element.found = 1;
    }
    scene.elementCount = 0;
    scene.elementsToFind = 0;
}

}  // namespace

// A name of blanks only comes out empty, which AddPlayer refuses.
std::string TrimName(std::string_view typed) {
    size_t first = 0, last = typed.size();
    while (first < last && IsBlank(typed[first])) ++first;
    while (last > first && IsBlank(typed[last - 1])) --last;
    return std::string(typed.substr(first, last - first));
}

void WriteNewPlayerRecord(TPlayerRecord& record, const std::string& name) {
    record.name = name;
    record.campaignStarted = 0;
    record.renovationUnlocked = 0;
    record.boardSaved = 0;
    record.renovationInProgress = 0;
    record.score = 0;
    record.levelIndex = -1;
    record.clockMinutes = 0;
    record.clockSeconds = 0;
    record.totalMinutes = 0;
    record.totalSeconds = 0;
    record.cakeFlags.fill(0);
    record.boardPieces.fill(0);
    record.slotProgress.fill(0.0);
    record.oneTimeFlags.fill(0);
    record.adviceCount = 0;
    record.renovation = TRenovationSave{};
    for (TSceneState& scene : record.sceneStates) ClearSceneState(scene);
}

int AddPlayer(TPlayerTable table, const std::string& name) {
    // Refuses before anything is written, so a failed add leaves the table unchanged.
    if (name.empty() || table.count < 0 || table.count >= MaxPlayers) return -1;
    const int index = table.count;
    WriteNewPlayerRecord(table.records[size_t(index)], name);
    ++table.count;
    return index;
}

void DeleteCurrentPlayer(TPlayerTable table) {
    const int n = std::min(table.count, MaxPlayers);
    if (n <= 0) return;
    // A current index outside the table (a hand-edited Config.cfg) deletes the nearest player.
    const int d = std::clamp(table.current, 0, n - 1);
    // With a single player the index stays 0, since d - 1 would be -1.
    if (d == n - 1) {
        WriteNewPlayerRecord(table.records[size_t(d)], "");
        table.current = n > 1 ? d - 1 : d;
    } else {
        // Copies upwards from the gap. With four players and 1 deleted, 2 moves to 1, 3 moves to
        // 2, and record 3 is cleared.
        for (int i = d + 1; i < n; ++i) table.records[size_t(i - 1)] = table.records[size_t(i)];
        WriteNewPlayerRecord(table.records[size_t(n - 1)], "");
        table.current = d;
    }
    table.count = n - 1;
}

}  // namespace tortivane
