#include "shell/save/RecordReader.h"

#include "shell/save/ConfigLines.h"

namespace tortivane {
namespace {

// Far more tiles than any puzzle has; a larger count is damage, not a puzzle.
constexpr int32_t MaxSavedTiles = 10000;
// A record with more spoiled values than this is not trusted at all.
constexpr int MaxSpoiledValues = 8;

}  // namespace

bool IsPlainBoolLine(std::string_view line) { return line == "TRUE" || line == "FALSE"; }

bool IsNumberLine(std::string_view line) {
    int32_t i = 0;
    double d = 0;
    return ParseInt(line, i) || ParseFloat(line, d);
}

bool TRecordReader::Read(TPlayerRecord& p, bool fresh) {
    if (fresh) p = TPlayerRecord{};
    Text(p.name);
    Int(p.score);
    Int(p.totalMinutes);
    Int(p.totalSeconds);
    for (int32_t& cake : p.cakeFlags) Int(cake);
    Flag(p.boardSaved);
    for (int32_t& piece : p.boardPieces) Int(piece);
    if (!ok_) return false;
    for (double& progress : p.slotProgress) Float(progress);
    Int(p.levelIndex);
    Int(p.clockMinutes);
    Int(p.clockSeconds);
    Flag(p.renovationUnlocked);
    Flag(p.ticketFound);
    for (uint8_t& flag : p.oneTimeFlags) Flag(flag);
    Flag(p.campaignStarted);
    return ok_ && ReadTail(p);
}

bool TRecordReader::ReadTail(TPlayerRecord& p) {
    Int(p.adviceCount);
    Flag(p.renovationInProgress);
    ReadRenovation(p.renovation);
    for (TSceneState& scene : p.sceneStates) ReadScene(scene);
    if (!ok_) return false;
    // A half-known puzzle cannot be rebuilt: it starts anew.
    if (spoiledPuzzle_) {
        p.renovation = TRenovationSave{};
        p.renovationInProgress = 0;
    }
    return true;
}

// Too many spoiled values end the record at once, like a broken layout: while records are
// searched for, every line is tried as a start, so a try must stop where it fails.
void TRecordReader::CountSpoiled() {
    if (++spoiled_ > MaxSpoiledValues) ok_ = false;
}

bool TRecordReader::Next(std::string_view& line) {
    if (!ok_ || at_ >= end_) {
        ok_ = false;
        return false;
    }
    line = lines_[at_++];
    return true;
}

void TRecordReader::Text(std::string& value) {
    std::string_view line;
    if (Next(line)) value = std::string(line);
}

void TRecordReader::Int(int32_t& value) {
    std::string_view line;
    if (!Next(line)) return;
    if (IsPlainBoolLine(line)) ok_ = false;
    else if (!ParseInt(line, value)) CountSpoiled();
}

void TRecordReader::Float(double& value) {
    std::string_view line;
    if (!Next(line)) return;
    if (IsPlainBoolLine(line)) ok_ = false;
    else if (!ParseFloat(line, value)) CountSpoiled();
}

void TRecordReader::Flag(uint8_t& value) {
    std::string_view line;
    if (!Next(line)) return;
    if (IsPlainBoolLine(line)) value = ParsePlainBool(line) ? 1 : 0;
    else if (IsNumberLine(line)) ok_ = false;
    else CountSpoiled();
}

void TRecordReader::ReadRenovation(TRenovationSave& save) {
    const int before = spoiled_;
    Int(save.nextDeal);
    std::string_view line;
    int32_t count = 0;
    // The count says how many lines follow: without it the record's end is unknown.
    if (!Next(line) || !ParseInt(line, count) || count < 0 || count > MaxSavedTiles) {
        ok_ = false;
        return;
    }
    save.dealOrder.assign(size_t(count), 0);
    save.tiles.assign(size_t(count), TSavedTile{});
    for (int32_t i = 0; i < count && ok_; ++i) {
        TSavedTile& tile = save.tiles[size_t(i)];
        Int(save.dealOrder[size_t(i)]);
        Float(tile.x);
        Float(tile.y);
        Int(tile.depth);
        Float(tile.angle);
        Flag(tile.toPlace);
        Int(tile.slot);
    }
    save.tileCount = count;
    spoiledPuzzle_ = spoiled_ != before;
}

void TRecordReader::ReadScene(TSceneState& scene) {
    Int(scene.elementCount);
    Int(scene.elementsToFind);
    Int(scene.extra1);
    for (TElementSlot& element : scene.elements) {
        if (!ok_) return;
        for (TCopySlot& copy : element.copies) {
            Int(copy.objectIndex);
            Flag(copy.found);
        }
        Int(element.copiesToFind);
        Flag(element.found);
    }
    Flag(scene.ticket);
}

}  // namespace tortivane
