// The local highscore table: where a finished game's time goes, and how times are shown.
#include <gtest/gtest.h>

#include "screens/Highscores.h"
#include "shell/save/PlayerRecords.h"
#include "shell/util/Random.h"

namespace tortivane::test {
namespace {

// Place k (0-based) holds 1:00:00 + k minutes, names "p1".."p10".
THighscoreTable Ladder() {
    THighscoreTable table;
    for (int k = 0; k < HighscoreCount; ++k) table[size_t(k)] = {"p" + std::to_string(k + 1), 1, k, 0};
    return table;
}

TEST(HighscoreTable, CompareTimesIsTrueWhenTheNewTimeIsNotLater) {
    const TLocalHiscore entry{"x", 2, 30, 15};
    struct TCase {
        int h, m, s;
        bool notLater;
    };
    const TCase cases[] = {
        {2, 30, 15, true},   // equal
        {2, 30, 14, true},   {2, 29, 59, true}, {1, 59, 59, true},
        {2, 30, 16, false},  {2, 31, 0, false}, {3, 0, 0, false},
        {1, 99, 99, true},   // fewer hours wins whatever the rest says
    };
    for (const TCase& c : cases)
        EXPECT_EQ(CompareTimes(c.h, c.m, c.s, entry), c.notLater) << c.h << ":" << c.m << ":" << c.s;
}

TEST(HighscoreTable, AResultGoesBeforeTheFirstEntryItIsNotLaterThan) {
    struct TCase {
        int totalMinutes, seconds;
        int place;  // 1-based, 0: does not enter
    };
    const TCase cases[] = {
        {60, 0, 1},    // equal to place 1: goes before it
        {59, 59, 1},   // faster than everyone
        {62, 0, 3},    // equal to place 3
        {62, 1, 4},    // one second later than place 3
        {69, 0, 10},   // equal to the last place
        {69, 1, 0},    // later than place 10
        {600, 0, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.totalMinutes);
        THighscoreTable table = Ladder();
        const THighscoreTable before = table;
        EXPECT_EQ(AddHighscore(table, "new", c.totalMinutes, c.seconds), c.place != 0);
        if (c.place == 0) {
            EXPECT_EQ(table, before);
            continue;
        }
        const size_t at = size_t(c.place - 1);
        EXPECT_EQ(table[at], (TLocalHiscore{"new", c.totalMinutes / 60, c.totalMinutes % 60, c.seconds}));
        for (size_t k = 0; k < at; ++k) EXPECT_EQ(table[k], before[k]);
        for (size_t k = at + 1; k < table.size(); ++k) EXPECT_EQ(table[k], before[k - 1]) << "moved down one place";
    }
}

// Two places that share their minutes (a step of 0) draw their seconds apart: whatever
// the seed, a fresh table is ranked, each place not later than the next.
TEST(HighscoreTable, AFreshTableIsInAscendingOrderWhateverTheSeed) {
    int sharedMinutes = 0;
    for (uint32_t seed = 1; seed <= 400; ++seed) {
        TRandom random;
        random.Seed(seed);
        THighscoreTable table;
        ResetHighscores(table, "Anonymous", random);
        for (size_t k = 0; k + 1 < table.size(); ++k) {
            const TLocalHiscore& next = table[k + 1];
            EXPECT_TRUE(CompareTimes(table[k].hours, table[k].minutes, table[k].seconds, next))
                << "seed " << seed << ", places " << k + 1 << " and " << k + 2;
            sharedMinutes += table[k].hours == next.hours && table[k].minutes == next.minutes;
        }
    }
    EXPECT_GT(sharedMinutes, 10) << "the seeds reach places with the same minutes";
}

TEST(HighscoreTable, TimesShowTwoDigitsAtLeastAndEveryDigitOfLongGames) {
    EXPECT_EQ(FormatHighscoreTime({"a", 0, 5, 9}), "00:05:09");
    EXPECT_EQ(FormatHighscoreTime({"a", 12, 40, 10}), "12:40:10");
    EXPECT_EQ(FormatHighscoreTime({"a", 123, 4, 5}), "123:04:05");
}

}  // namespace
}  // namespace tortivane::test
