// Parts of a picture stretched to the size they are drawn at, with SDL's own linear
// stretch, kept while the picture lives. The software renderer stretches a picture drawn
// at another size than its own into a new surface on every draw; dialog panels and side
// panels drawn at one size every frame are stretched here once and then only blended.
#pragma once

#include <cstdint>
#include <vector>

#include "shell/ImageRecord.h"
#include "shell/platform/QuadMapper.h"

namespace tortivane {

class TStretchedCopies {
public:
    // `source` of texture `textureIndex` stretched to width x height, as SDL's linear
    // stretch makes it; nullptr when it cannot be made (the source outside the texture,
    // a size SDL will not stretch).
    const TTexels* Get(const TImageData& data, int textureIndex, const TRect& source, int width, int height);

private:
    struct TCopy {
        int textureIndex = -1;
        TRect source;
        int width = 0, height = 0;
        std::vector<uint32_t> pixels;
        TTexels texels;
        uint64_t lastUse = 0;
    };
    // A picture growing or shrinking from frame to frame takes the oldest copy each
    // time; this many sizes are kept at once.
    static constexpr size_t MostCopies = 3;
    std::vector<TCopy> copies_;
    uint64_t uses_ = 0;
};

}  // namespace tortivane
