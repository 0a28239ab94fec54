/*
 * Fills a high score table with generated times and counts a player's total play time second by
 * second.
 */
#include "shell/PlayerRecords.h"

#include "shell/Random.h"

namespace tortivane {

void ResetHighscores(THighscoreTable& table, const std::string& defaultName, TRandom& random) {
    int total = 40 + random.Next(40);
    for (TLocalHiscore& entry : table) {
        entry.name = defaultName;
        // A total of 95 becomes 1 hour and 35 minutes.
        entry.hours = total / 60;
        entry.minutes = total % 60;
        entry.seconds = random.Next(50);
        total += random.Next(50);
    }
}

void AddPlaySecond(TPlayerRecord& record) {
    if (record.totalSeconds < 59) {
        ++record.totalSeconds;
    } else {
        // The 60th second carries: 4 minutes 59 seconds becomes 5 minutes 0.
        ++record.totalMinutes;
        record.totalSeconds = 0;
    }
}

}  // namespace tortivane
