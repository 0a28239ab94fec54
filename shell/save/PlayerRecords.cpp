/*
 * Ranks finished games by play time and counts that time second by second. AddHighscore takes the
 * first place CompareTimes accepts, which is right only while the table is in ascending order:
 * ResetHighscores sorts it so, and inserting at that place keeps it so.
 */
#include "shell/save/PlayerRecords.h"

#include <algorithm>
#include <tuple>

#include "shell/util/Random.h"

namespace tortivane {

void ResetHighscores(THighscoreTable& table, const std::string& defaultName, TRandom& random) {
    int total = 40 + random.Next(40);
    for (TLocalHiscore& entry : table) {
        entry.name = defaultName;
        // The total is in minutes: 75 becomes 1 hour 15 minutes.
        entry.hours = total / 60;
        entry.minutes = total % 60;
        entry.seconds = random.Next(50);
        total += random.Next(50);
    }
    // A step of 0 minutes gives two places the same minute with their own random seconds;
    // the table is ranked, so they go in order.
    std::stable_sort(table.begin(), table.end(), [](const TLocalHiscore& a, const TLocalHiscore& b) {
        return std::tie(a.hours, a.minutes, a.seconds) < std::tie(b.hours, b.minutes, b.seconds);
    });
}

bool CompareTimes(int32_t hours, int32_t minutes, int32_t seconds, const TLocalHiscore& entry) {
    if (entry.hours > hours) return true;
    if (entry.hours != hours) return false;
    return minutes < entry.minutes || (minutes == entry.minutes && seconds <= entry.seconds);
}

bool AddHighscore(THighscoreTable& table, const std::string& name, int32_t totalMinutes, int32_t seconds) {
    const int32_t hours = totalMinutes / 60, minutes = totalMinutes % 60;
    for (size_t place = 0; place < table.size(); ++place) {
        if (!CompareTimes(hours, minutes, seconds, table[place])) continue;
        // Copying runs from the bottom up so that no entry is overwritten before it has moved; for
        // the last place nothing shifts and that entry is simply replaced.
        for (size_t k = table.size() - 1; k > place; --k) table[k] = table[k - 1];
        table[place] = TLocalHiscore{name, hours, minutes, seconds};
        return true;
    }
    return false;
}

void AddPlaySecond(TPlayerRecord& record) {
    // The 60th second carries over: 3:59 becomes 4:00.
    if (record.totalSeconds < 59) {
        ++record.totalSeconds;
    } else {
        ++record.totalMinutes;
        record.totalSeconds = 0;
    }
}

}  // namespace tortivane
