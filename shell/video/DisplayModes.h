// The display-mode list ("800x600" strings with the value height * 65536 + width) and
// the choice of the mode the device uses.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/platform/Platform.h"

namespace tortivane {

struct TDisplayModeEntry {
    std::string text;
    uint32_t value = 0;
};

// Removes duplicates and sorts by width, then height.
std::vector<TDisplayModeEntry> BuildDisplayModeList(const std::vector<TDisplayMode>& modes);
// Starts at 1; the entry for 800 x 600 when present.
int SelectDisplayModeIndex(const std::vector<TDisplayModeEntry>& list);
// The device size for a selected index: an index not below the count uses entry 0; an
// empty list gives 800 x 600.
TDisplayMode DeviceModeFor(const std::vector<TDisplayModeEntry>& list, int selectedIndex);

}  // namespace tortivane
