#include "shell/save/RecordSalvage.h"

#include <algorithm>

#include "shell/save/ConfigLines.h"
#include "shell/save/RecordReader.h"

namespace tortivane {
namespace {

// The runs of a whole record and how far a damaged one may differ from them.
constexpr size_t TimesCount = 3;  // score, total minutes, total seconds
constexpr size_t FirstRun = TimesCount + CampaignLevelCount;
constexpr size_t ClockCount = 3;  // level, clock minutes, clock seconds
constexpr size_t BoardCells = BoardColumns * BoardRows;
constexpr size_t SecondRun = BoardCells + IngredientSlotCount + ClockCount;
constexpr size_t FlagsBefore = 2;  // renovation unlocked, ticket found
constexpr size_t FlagRun = FlagsBefore + OneTimeFlagCount + 1;
constexpr size_t Slack = 3;

struct TRun {
    size_t begin = 0, end = 0;
    size_t Size() const { return end - begin; }
    bool Near(size_t wanted) const { return Size() + Slack >= wanted && Size() <= wanted + Slack; }
};

// Lines up to the first one for which `stop` holds.
template <typename F>
TRun RunFrom(const std::vector<std::string_view>& lines, size_t at, size_t end, F stop) {
    TRun run{at, at};
    while (run.end < end && !stop(lines[run.end])) ++run.end;
    return run;
}

void Int(std::string_view line, int32_t& value) {
    int32_t read = 0;
    if (ParseInt(line, read)) value = read;
}

void Flag(std::string_view line, uint8_t& value) {
    if (IsPlainBoolLine(line)) value = ParsePlainBool(line) ? 1 : 0;
}

}  // namespace

bool SalvageRecord(const std::vector<std::string_view>& lines, size_t at, size_t end, TPlayerRecord& p,
                   size_t& next) {
    if (at >= end) return false;
    const TRun first = RunFrom(lines, at + 1, end, IsPlainBoolLine);
    if (!first.Near(FirstRun) || first.Size() < TimesCount || first.end >= end) return false;
    const size_t boardFlag = first.end;
    const TRun second = RunFrom(lines, boardFlag + 1, end, IsPlainBoolLine);
    if (!second.Near(SecondRun) || second.Size() < ClockCount) return false;
    // Flags run up to the advice count, the next number; a spoiled flag stays in the run.
    const TRun flags = RunFrom(lines, second.end, end, IsNumberLine);
    if (!flags.Near(FlagRun) || flags.Size() < FlagsBefore + 1) return false;

    p = TPlayerRecord{};
    p.name = std::string(lines[at]);
    Int(lines[first.begin], p.score);
    Int(lines[first.begin + 1], p.totalMinutes);
    Int(lines[first.begin + 2], p.totalSeconds);
    // The cakes close the run: counted from its end, a line lost among the times spares them.
    const size_t cakes = std::min<size_t>(CampaignLevelCount, first.Size() - TimesCount);
    for (size_t k = 0; k < cakes; ++k) Int(lines[first.end - 1 - k], p.cakeFlags[CampaignLevelCount - 1 - k]);

    // The board is kept only when its run is whole; the level and clock close the run.
    if (second.Size() == SecondRun) {
        Flag(lines[boardFlag], p.boardSaved);
        for (size_t k = 0; k < BoardCells; ++k) Int(lines[second.begin + k], p.boardPieces[k]);
        for (size_t k = 0; k < IngredientSlotCount; ++k)
            ParseFloat(lines[second.begin + BoardCells + k], p.slotProgress[k]);
    }
    Int(lines[second.end - 3], p.levelIndex);
    Int(lines[second.end - 2], p.clockMinutes);
    Int(lines[second.end - 1], p.clockSeconds);

    Flag(lines[flags.begin], p.renovationUnlocked);
    Flag(lines[flags.begin + 1], p.ticketFound);
    const size_t oneTime = std::min<size_t>(OneTimeFlagCount, flags.Size() - FlagsBefore - 1);
    for (size_t k = 0; k < oneTime; ++k) Flag(lines[flags.begin + FlagsBefore + k], p.oneTimeFlags[k]);
    Flag(lines[flags.end - 1], p.campaignStarted);

    // The rest (advice, puzzle, scenes) is taken when it reads whole; otherwise its start
    // values stand, and the level is played afresh.
    TPlayerRecord tail;
    TRecordReader reader(lines, flags.end, end);
    if (reader.ReadTail(tail)) {
        p.adviceCount = tail.adviceCount;
        p.renovationInProgress = tail.renovationInProgress;
        p.renovation = std::move(tail.renovation);
        p.sceneStates = tail.sceneStates;
        next = reader.End();
    } else {
        next = flags.end;
    }
    return true;
}

}  // namespace tortivane
