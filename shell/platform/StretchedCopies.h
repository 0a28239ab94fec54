// Parts of pictures stretched to the size they are drawn at, with SDL's own linear
// stretch. The software renderer stretches a picture drawn at another size than its own
// into a new surface on every draw; dialog panels and side panels drawn at one size every
// frame are stretched here once and then only blended. Copies not drawn for a while go,
// and all of them together stay within a budget, so nothing piles up over a long game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "shell/formats/ImageRecord.h"
#include "shell/platform/QuadMapper.h"

namespace tortivane {

class TStretchedCopies {
public:
    // `source` of texture `textureIndex` of the picture numbered `picture` (numbers are
    // never reused) stretched to width x height, as SDL's linear stretch makes it, in
    // `texels` (valid until the next call); false when it cannot be made (the source
    // outside the texture, a size SDL will not stretch, larger than the whole budget).
    bool Get(uint64_t picture, const TImageData& data, int textureIndex, const TRect& source, int width, int height,
             TTexels& texels);
    // Once a drawn frame: copies not drawn for KeepFrames frames go.
    void EndFrame();
    size_t Bytes() const { return bytes_; }
    size_t Count() const { return copies_.size(); }

    static constexpr uint64_t KeepFrames = 200;      // two seconds at the game's 100 frames
    static constexpr size_t MostBytes = 24u << 20;  // a dozen full-screen pictures

private:
    struct TCopy {
        uint64_t picture = 0;
        int textureIndex = -1;
        TRect source;
        int width = 0, height = 0;
        std::vector<uint32_t> pixels;
        uint64_t lastFrame = 0;
        size_t Bytes() const { return pixels.size() * sizeof(uint32_t); }
    };
    void Drop(size_t index);

    std::vector<TCopy> copies_;
    uint64_t frame_ = 0;
    size_t bytes_ = 0;
};

}  // namespace tortivane
