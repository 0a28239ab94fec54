// A decoded picture of one colour, one pattern the size of its one texture.
#pragma once

#include <cstdint>
#include <vector>

#include "shell/formats/ImageRecord.h"

namespace tortivane {

inline TImageData SolidImage(int width, int height, uint32_t color) {
    TImageData data;
    data.patternWidth = data.visibleWidth = data.textureWidth = width;
    data.patternHeight = data.visibleHeight = data.textureHeight = height;
    data.patternCount = 1;
    data.textures = {std::vector<uint32_t>(size_t(width) * size_t(height), color)};
    return data;
}

}  // namespace tortivane
