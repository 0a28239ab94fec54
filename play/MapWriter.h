// The write side of the .map format, beside its reader: the content builder writes the
// scenes with it, the tests write fixtures.
#pragma once

#include <cstdint>
#include <vector>

#include "play/MapLoader.h"

namespace tortivane {

// Header, then the objects in order, strings as they stand. Throws std::invalid_argument
// for a string longer than MaxMapString or a negative count: the reader would refuse it.
std::vector<uint8_t> EncodeMapFile(const TMapInfo& info, const std::vector<TObjectInfo>& objects);

}  // namespace tortivane
