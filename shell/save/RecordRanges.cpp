/*
 * Checks a player record for impossible values and replaces them. Lone numbers are clamped to
 * their range, while the board pieces, the slot progress and the puzzle are judged as wholes and
 * reset, because one bad value makes the rest of such a group useless. Changes go through one
 * TMender, which remembers whether anything really changed.
 */
#include "shell/save/RecordRanges.h"

#include <algorithm>
#include <cmath>

namespace tortivane {
namespace {

class TMender {
public:
    void Clamp(int32_t& value, int32_t low, int32_t high) {
        const int32_t sound = std::clamp(value, low, high);
        Set(value, sound);
    }
    template <typename T>
    void Set(T& value, const T& sound) {
        // A sound value returns early, so the record counts as mended only after a real change.
        // NaN equals nothing, so a list holding one is always replaced.
        if (value == sound) return;
        value = sound;
        mended_ = true;
    }
    bool Mended() const { return mended_; }

private:
    bool mended_ = false;
};

// A kept puzzle that cannot be one: a deal that is not each tile once, a tile on no slot.
bool PuzzleHolds(const TRenovationSave& save) {
    const size_t count = size_t(std::max(save.tileCount, 0));
    if (save.dealOrder.size() != count || save.tiles.size() != count) return false;
    // nextDeal may equal the count: then the whole deal has been handed out.
    if (save.nextDeal < 0 || size_t(save.nextDeal) > count) return false;
    std::vector<bool> dealt(count, false);
    for (const int32_t index : save.dealOrder) {
        // With the length already checked, refusing strays and repeats leaves a permutation: for
        // three tiles 2, 0, 1 passes and 2, 0, 2 fails.
        if (index < 0 || size_t(index) >= count || dealt[size_t(index)]) return false;
        dealt[size_t(index)] = true;
    }
    return std::all_of(save.tiles.begin(), save.tiles.end(), [](const TSavedTile& tile) {
        return tile.slot >= 0 && tile.slot < PuzzleSlots && std::isfinite(tile.x) && std::isfinite(tile.y) &&
               std::isfinite(tile.angle);
    });
}

}  // namespace

bool MendRecordRanges(TPlayerRecord& p) {
    TMender m;
    m.Clamp(p.totalMinutes, 0, INT32_MAX);
    m.Clamp(p.totalSeconds, 0, 59);
    for (int32_t& cake : p.cakeFlags) m.Clamp(cake, 0, 1);
    // -1 is the run of a finished game, before a new one starts.
    m.Clamp(p.levelIndex, p.campaignStarted != 0 ? 0 : -1, CampaignLevelCount - 1);
    m.Clamp(p.clockMinutes, 0, INT32_MAX);
    m.Clamp(p.clockSeconds, 0, 59);
    m.Clamp(p.adviceCount, 0, MaxAdvice);
    const bool piecesHold = std::all_of(p.boardPieces.begin(), p.boardPieces.end(),
                                        [](int32_t type) { return type >= 0 && type < IngredientTypes; });
    const bool progressHolds = std::all_of(p.slotProgress.begin(), p.slotProgress.end(),
                                           [](double v) { return std::isfinite(v) && v >= 0 && v <= 1000; });
    // A saved board needs both halves, so one bad half clears the flag, though the sound half
    // keeps its values.
    if (p.boardSaved != 0 && !(piecesHold && progressHolds)) m.Set(p.boardSaved, uint8_t(0));
    if (!piecesHold) m.Set(p.boardPieces, decltype(p.boardPieces){});
    if (!progressHolds) m.Set(p.slotProgress, decltype(p.slotProgress){});
    if (!PuzzleHolds(p.renovation)) {
        m.Set(p.renovation, TRenovationSave{});
        m.Set(p.renovationInProgress, uint8_t(0));
    }
    return m.Mended();
}

}  // namespace tortivane
