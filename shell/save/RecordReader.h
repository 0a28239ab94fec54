// One player record of Config.cfg read line by line, its layout checked as it goes: a
// boolean line where a number belongs, or a number where a boolean belongs, means the
// lines are not a record that starts here. Within a record whose layout holds, a value
// that does not parse (a byte flipped by the disk) keeps its start value and counts as
// spoiled.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "shell/save/PlayerRecords.h"

namespace tortivane {

// Line kinds of Config.cfg's plain lines.
bool IsPlainBoolLine(std::string_view line);
bool IsNumberLine(std::string_view line);

class TRecordReader {
public:
    TRecordReader(const std::vector<std::string_view>& lines, size_t at, size_t end)
        : lines_(lines), at_(at), end_(end) {}

    // The whole record. `p` starts from the start values unless `fresh` is false: a try
    // whose record is thrown away may write over anything, and a record is many kilobytes
    // to clear.
    bool Read(TPlayerRecord& p, bool fresh = true);
    // The part after the one-time flags and the campaign flag: advice, the puzzle and the
    // three scenes.
    bool ReadTail(TPlayerRecord& p);
    size_t End() const { return at_; }
    int Spoiled() const { return spoiled_; }

private:
    void CountSpoiled();
    bool Next(std::string_view& line);
    void Text(std::string& value);
    void Int(int32_t& value);
    void Float(double& value);
    void Flag(uint8_t& value);
    void ReadRenovation(TRenovationSave& save);
    void ReadScene(TSceneState& scene);

    const std::vector<std::string_view>& lines_;
    size_t at_, end_;
    bool ok_ = true;
    int spoiled_ = 0;
    bool spoiledPuzzle_ = false;
};

}  // namespace tortivane
