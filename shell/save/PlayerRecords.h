// What the game keeps of its players: the local highscore table and the eight player
// records with their whole campaign progress. Config.cfg stores all of it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tortivane {

class TRandom;

inline constexpr int MaxPlayers = 8;
inline constexpr int HighscoreCount = 10;
inline constexpr int SceneSlotCount = 3;
inline constexpr int ElementSlotCount = 21;
inline constexpr int CopySlotCount = 4;
inline constexpr int OneTimeFlagCount = 21;
// The one-time flag that marks the story as shown. Hint kind 0 is never a once-per-player
// hint, so this slot is free whichever way the hints number theirs.
inline constexpr int StorySeenFlag = 0;
inline constexpr int CampaignLevelCount = 15;
inline constexpr int BoardColumns = 8;
inline constexpr int BoardRows = 8;
inline constexpr int IngredientSlotCount = 7;

struct TLocalHiscore {
    std::string name;
    int32_t hours = 0, minutes = 0, seconds = 0;
    bool operator==(const TLocalHiscore&) const = default;
};

// Best first.
using THighscoreTable = std::array<TLocalHiscore, HighscoreCount>;

struct TCopySlot {
    int32_t objectIndex = 0;  // -1 = no copy
    uint8_t found = 0;
    bool operator==(const TCopySlot&) const = default;
};

struct TElementSlot {
    std::array<TCopySlot, CopySlotCount> copies{};
    uint8_t found = 0;
    int32_t copiesToFind = 0;
    bool operator==(const TElementSlot&) const = default;
};

// The saved state of one hidden-object scene of the current level.
struct TSceneState {
    std::array<TElementSlot, ElementSlotCount> elements{};
    uint8_t ticket = 0;  // 0 = the ticket lies here, untaken
    int32_t extra1 = 0;  // kept with the scene, no effect on play
    int32_t elementCount = 0;
    int32_t elementsToFind = 0;
    int32_t extra2 = 0;  // in memory only: Config.cfg does not keep these two
    int32_t extra3 = 0;
    bool operator==(const TSceneState&) const = default;
};

// One tile of a renovation puzzle left unfinished (40 bytes in the original layout).
struct TSavedTile {
    double x = 0, y = 0;
    int32_t depth = 0;
    double angle = 0;
    uint8_t toPlace = 0;
    int32_t slot = 0;
    bool operator==(const TSavedTile&) const = default;
};

struct TRenovationSave {
    std::vector<int32_t> dealOrder;
    std::vector<TSavedTile> tiles;
    int32_t nextDeal = 0;
    int32_t tileCount = 0;  // the length of both lists
    bool operator==(const TRenovationSave&) const = default;
};

// One player, fields in the order of the original record.
struct TPlayerRecord {
    std::string name;
    std::array<TSceneState, SceneSlotCount> sceneStates{};
    uint8_t campaignStarted = 0;
    int32_t score = 0;
    int32_t levelIndex = 0;
    int32_t clockMinutes = 0, clockSeconds = 0;
    uint8_t renovationUnlocked = 0;
    uint8_t ticketFound = 0;
    std::array<uint8_t, OneTimeFlagCount> oneTimeFlags{};
    uint8_t renovationInProgress = 0;
    TRenovationSave renovation;
    int32_t adviceCount = 0;
    std::array<int32_t, CampaignLevelCount> cakeFlags{};
    uint8_t boardSaved = 0;
    std::array<int32_t, BoardColumns * BoardRows> boardPieces{};  // index column * 8 + row
    std::array<double, IngredientSlotCount> slotProgress{};
    int32_t totalMinutes = 0, totalSeconds = 0;
    bool operator==(const TPlayerRecord&) const = default;
};

using TPlayerRecords = std::array<TPlayerRecord, MaxPlayers>;

// The one-time flag of each once-per-player hint, the one table of them. Flag 0 is the
// story's. The hints keep the flags of their own kind numbers, as saved players already
// have them; hint 24 lies past the 21 flags and takes flag 20, which no hint numbers (kind
// 20 is the second page of hint 19, shown only through it).
struct THintSeenFlag {
    int kind;
    int flag;
};
inline constexpr THintSeenFlag HintSeenFlags[] = {
    {2, 2}, {3, 3}, {15, 15}, {16, 16}, {17, 17}, {18, 18}, {19, 19}, {24, 20},
};
// -1 for a hint that shows every time.
constexpr int HintSeenFlag(int kind) {
    for (const THintSeenFlag& entry : HintSeenFlags)
        if (entry.kind == kind) return entry.flag;
    return -1;
}
inline bool HintSeen(const TPlayerRecord& record, int kind) {
    const int flag = HintSeenFlag(kind);
    return flag >= 0 && flag < OneTimeFlagCount && record.oneTimeFlags[size_t(flag)] != 0;
}
inline void MarkHintSeen(TPlayerRecord& record, int kind) {
    const int flag = HintSeenFlag(kind);
    if (flag >= 0 && flag < OneTimeFlagCount) record.oneTimeFlags[size_t(flag)] = 1;
}

// A fresh table: every entry named `defaultName`, times rising from 40 to 79 minutes plus
// random steps, so the player has something to beat; in ascending order, seconds included.
void ResetHighscores(THighscoreTable& table, const std::string& defaultName, TRandom& random);

// True when the new time is not later than the entry's, so a time equal to an entry's
// goes before it.
bool CompareTimes(int32_t hours, int32_t minutes, int32_t seconds, const TLocalHiscore& entry);

// Puts a finished game's total play time into the table at the first place it is not
// later than; the entries from there move one place down and the last drops out. False,
// with the table unchanged, when the time is later than every entry.
bool AddHighscore(THighscoreTable& table, const std::string& name, int32_t totalMinutes, int32_t seconds);

// One second of play: seconds run 0..59, then a minute is added.
void AddPlaySecond(TPlayerRecord& record);

}  // namespace tortivane
