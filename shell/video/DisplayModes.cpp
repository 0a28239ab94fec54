/*
 * Turns the device's modes into a sorted list without duplicates and maps a chosen entry back to a
 * width and height. Each entry carries its size packed in one 32-bit value, which settles whether
 * two modes are equal and later yields the size again. An index means something only for the list
 * it was taken from.
 */
#include "shell/video/DisplayModes.h"

#include <algorithm>

namespace tortivane {
namespace {

int WidthOf(const TDisplayModeEntry& entry) { return static_cast<int>(entry.value & 0xFFFF); }
int HeightOf(const TDisplayModeEntry& entry) { return static_cast<int>(entry.value >> 16); }

}  // namespace

std::vector<TDisplayModeEntry> BuildDisplayModeList(const std::vector<TDisplayMode>& modes) {
    std::vector<TDisplayModeEntry> list;
    for (const TDisplayMode& mode : modes) {
        // The value packs each side into 16 bits; anything else is not a usable mode.
        if (mode.width <= 0 || mode.height <= 0 || mode.width > 0xFFFF || mode.height > 0xFFFF) continue;
        // Unsigned arithmetic lets the largest pair, 65535 by 65535, fit exactly; 800 x 600 gives
        // 39322400.
        const uint32_t value = static_cast<uint32_t>(mode.height) * 65536u + static_cast<uint32_t>(mode.width);
        const bool seen = std::any_of(list.begin(), list.end(),
                                      [&](const TDisplayModeEntry& entry) { return entry.value == value; });
        if (seen) continue;
        list.push_back({std::to_string(mode.width) + "x" + std::to_string(mode.height), value});
    }
    // Comparing the packed values directly would order by height first.
    std::sort(list.begin(), list.end(), [](const TDisplayModeEntry& a, const TDisplayModeEntry& b) {
        if (WidthOf(a) != WidthOf(b)) return WidthOf(a) < WidthOf(b);
        return HeightOf(a) < HeightOf(b);
    });
    return list;
}

int SelectDisplayModeIndex(const std::vector<TDisplayModeEntry>& list) {
    constexpr uint32_t Value800x600 = 600u * 65536u + 800u;
    int index = 1;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].value == Value800x600) index = static_cast<int>(i);
    }
    // Index 1 does not exist in a list of one entry; an empty list also ends at 0, which
    // DeviceModeFor accepts.
    if (index >= static_cast<int>(list.size())) index = 0;
    return index;
}

TDisplayMode DeviceModeFor(const std::vector<TDisplayModeEntry>& list, int selectedIndex) {
    if (list.empty()) return {800, 600};
    const size_t index =
        (selectedIndex < 0 || selectedIndex >= static_cast<int>(list.size())) ? 0 : static_cast<size_t>(selectedIndex);
    return {WidthOf(list[index]), HeightOf(list[index])};
}

}  // namespace tortivane
