// The player table behind the profile screens: typed names, new records, deleting.
#include <gtest/gtest.h>

#include "screens/PlayerProfiles.h"

namespace tortivane::test {
namespace {

// Tests the player table without any screen: trimming a typed name, writing a new record, adding
// and deleting. The table is an array with a separate count and current index, and the calls
// change all three through the references they are given. Records are first filled with values a
// new player would not have, so that a field left unreset or not moved along shows up. The limits
// are covered too: no players, a full table and a current index past the end.
TEST(PlayerProfiles, NamesLoseOuterBlanksOnly) {
    const std::pair<const char*, const char*> cases[] = {
        {"  Ann  ", "Ann"},       {"Ann Lee", "Ann Lee"}, {"  Ann  Lee ", "Ann  Lee"},
        {"", ""},                 {"    ", ""},           {"\xC2\xE0\xED\xFF ", "\xC2\xE0\xED\xFF"},  // Windows-1251
    };
    for (const auto& [typed, stored] : cases) EXPECT_EQ(TrimName(typed), stored) << "[" << typed << "]";
}

// A record that has been played: every field the new-player rule touches is off its
// fresh value.
TPlayerRecord PlayedRecord(const std::string& name) {
    TPlayerRecord r;
    r.name = name;
    r.campaignStarted = r.renovationUnlocked = r.boardSaved = r.renovationInProgress = 1;
    r.ticketFound = 1;
    r.score = 900;
    r.levelIndex = 7;
    r.clockMinutes = 3;
    r.clockSeconds = 4;
    r.totalMinutes = 55;
    r.totalSeconds = 6;
    r.cakeFlags.fill(1);
    r.boardPieces.fill(5);
    r.slotProgress.fill(0.5);
    r.oneTimeFlags.fill(1);
    r.adviceCount = 2;
    r.renovation.dealOrder = {1, 2};
    r.renovation.tiles.resize(2);
    r.renovation.nextDeal = 1;
    r.renovation.tileCount = 2;
    for (TSceneState& s : r.sceneStates) {
        s.elementCount = 9;
        s.elementsToFind = 4;
        // Fresh elements have found 1 and fresh copies are {0, 1}, so both are set to something
        // else here.
        s.elements[3].found = 0;
        s.elements[3].copies[1] = {17, 0};
    }
    return r;
}

// Reuses a played record, as happens when a slot is taken again. A field newly added to the record
// should be spoiled in PlayedRecord and checked here, or a missing reset goes unnoticed.
TEST(PlayerProfiles, ANewRecordStartsTheCampaignAfresh) {
    TPlayerRecord r = PlayedRecord("old");
    WriteNewPlayerRecord(r, "Ann");
    EXPECT_EQ(r.name, "Ann");
    EXPECT_EQ(r.levelIndex, -1);
    EXPECT_EQ(r.score, 0);
    EXPECT_EQ(r.campaignStarted + r.renovationUnlocked + r.boardSaved + r.renovationInProgress, 0);
    EXPECT_EQ(r.totalMinutes + r.totalSeconds + r.clockMinutes + r.clockSeconds + r.adviceCount, 0);
    EXPECT_EQ(r.oneTimeFlags, decltype(r.oneTimeFlags){}) << "the story and the one-time hints come again";
    EXPECT_EQ(r.cakeFlags, decltype(r.cakeFlags){});
    EXPECT_EQ(r.boardPieces, decltype(r.boardPieces){});
    EXPECT_EQ(r.slotProgress, decltype(r.slotProgress){});
    EXPECT_EQ(r.renovation, TRenovationSave{});
    for (const TSceneState& s : r.sceneStates) {
        EXPECT_EQ(s.elementCount + s.elementsToFind, 0);
        // Zero is not the fresh value for these two, so clearing the scene to zeros would be
        // wrong.
        EXPECT_EQ(s.elements[3].found, 1);
        EXPECT_EQ(s.elements[3].copies[1], (TCopySlot{0, 1}));
    }
    EXPECT_EQ(r.ticketFound, 1) << "starting the first level clears it";
}

struct TDeleteCase {
    const char* what;
    int count, current;
    // Names expected to remain, in order; the digit is the index the record had before the
    // deletion.
    std::vector<std::string> left;
    int newCurrent;
};

// The current index stays put when a later record slides into its place, and steps back when the
// last one goes. With three players, deleting index 1 moves p2 to 1 and keeps 1; deleting index 2
// leaves 1. An index of 6 in a table of two removes the last, p1, and gives 0.
TEST(PlayerProfiles, DeletingMovesTheRecordsAndPicksTheNextCurrentPlayer) {
    const TDeleteCase cases[] = {
        {"last in the list", 3, 2, {"p0", "p1"}, 1},
        {"in the middle", 3, 1, {"p0", "p2"}, 1},
        {"first", 3, 0, {"p1", "p2"}, 0},
        {"the only one", 1, 0, {}, 0},
        {"current index beyond the table", 2, 6, {"p0"}, 0},
    };
    for (const TDeleteCase& c : cases) {
        SCOPED_TRACE(c.what);
        TPlayerRecords records;
        for (int i = 0; i < c.count; ++i) records[size_t(i)] = PlayedRecord("p" + std::to_string(i));
        const TPlayerRecords before = records;
        int count = c.count, current = c.current;
        DeleteCurrentPlayer({records, count, current});
        ASSERT_EQ(count, int(c.left.size()));
        EXPECT_EQ(current, c.newCurrent);
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(records[size_t(i)].name, c.left[size_t(i)]);
            // Turns "p2" into 2, the place in the old table that this record must match.
            const int from = std::stoi(c.left[size_t(i)].substr(1));
            EXPECT_EQ(records[size_t(i)], before[size_t(from)]) << "every field moves with the record";
        }
        // The slot just past the new end, which must not keep the old player's name or level.
        const TPlayerRecord& freed = records[size_t(count)];
        EXPECT_EQ(freed.name, "");
        EXPECT_EQ(freed.levelIndex, -1);
    }
}

TEST(PlayerProfiles, AnEmptyTableHasNothingToDeleteAndAFullOneTakesNoOneMore) {
    TPlayerRecords records;
    int count = 0, current = 0;
    DeleteCurrentPlayer({records, count, current});
    EXPECT_EQ(count, 0);

    // Returns the index of the new player, counting from 0. The same name is used each time, so
    // duplicates are accepted.
    for (int i = 0; i < MaxPlayers; ++i) EXPECT_EQ(AddPlayer({records, count, current}, "p"), i);
    EXPECT_EQ(AddPlayer({records, count, current}, "ninth"), -1);
    EXPECT_EQ(count, MaxPlayers);
    // Makes room again, so that the refusal below comes from the blank name and not from a full
    // table.
    count = 2;
    EXPECT_EQ(AddPlayer({records, count, current}, ""), -1) << "a blank name is refused";
    EXPECT_EQ(count, 2);
}

}  // namespace
}  // namespace tortivane::test
