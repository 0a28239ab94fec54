/*
 * Answers a request for part of a texture at a given size from a list of finished copies, and
 * stretches a new one only when no copy matches. Get stamps the copy it serves with the current
 * frame number and EndFrame advances that number; the stamps then decide which copies leave. The
 * running byte total has to follow every insertion and removal, because the budget test relies on
 * it alone.
 */
#include "shell/platform/StretchedCopies.h"

#include <SDL.h>

namespace tortivane {
namespace {

// SDL will not stretch wider or taller than this.
constexpr int MostStretchedSide = 65535;

// Both surfaces merely wrap the pixel vectors, so freeing them leaves the pixels in place. The
// source is only read, which is what makes the const_cast acceptable.
bool Stretch(const TImageData& data, int textureIndex, const TRect& source, int width, int height,
             std::vector<uint32_t>& out) {
    const std::vector<uint32_t>& texture = data.textures[size_t(textureIndex)];
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(texture.data()), data.textureWidth,
                                                          data.textureHeight, 32, data.textureWidth * 4,
                                                          SDL_PIXELFORMAT_ARGB8888);
    out.assign(size_t(width) * size_t(height), 0);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(out.data(), width, height, 32, width * 4,
                                                        SDL_PIXELFORMAT_ARGB8888);
    const SDL_Rect rect{source.left, source.top, source.width, source.height};
    const bool stretched = from != nullptr && to != nullptr && SDL_SoftStretchLinear(from, &rect, to, nullptr) == 0;
    SDL_FreeSurface(to);
    SDL_FreeSurface(from);
    return stretched;
}

}  // namespace

// The bytes are subtracted while the copy still exists to be measured. Erasing shifts later copies
// down, so loops that drop while walking go from the back.
void TStretchedCopies::Drop(size_t index) {
    bytes_ -= copies_[index].Bytes();
    copies_.erase(copies_.begin() + std::ptrdiff_t(index));
}

bool TStretchedCopies::Get(uint64_t picture, const TImageData& data, int textureIndex, const TRect& source, int width,
                           int height, TTexels& texels) {
    if (textureIndex < 0 || size_t(textureIndex) >= data.textures.size() || width <= 0 || height <= 0 ||
        width > MostStretchedSide || height > MostStretchedSide || source.width <= 0 || source.height <= 0 ||
        source.width > MostStretchedSide || source.height > MostStretchedSide)
        return false;
    const int w = data.textureWidth, h = data.textureHeight;
    if (w <= 0 || h <= 0 || data.textures[size_t(textureIndex)].size() < size_t(w) * size_t(h)) return false;
    if (source.left < 0 || source.top < 0 || source.left + source.width > w || source.top + source.height > h)
        return false;
    const size_t bytes = size_t(width) * size_t(height) * sizeof(uint32_t);
    // Refused before anything is evicted: otherwise the loop below would empty the whole list and
    // still not make room.
    if (bytes > MostBytes) return false;

    const auto samePart = [&](const TCopy& c) {
        return c.picture == picture && c.textureIndex == textureIndex && c.source == source;
    };
    for (TCopy& copy : copies_) {
        if (samePart(copy) && copy.width == width && copy.height == height) {
            copy.lastFrame = frame_;
            texels = {copy.pixels.data(), width, height};
            return true;
        }
    }
    // A part drawn at a new size replaces its sizes not drawn in this frame: a picture
    // growing or shrinking keeps one copy, two panels of one picture keep theirs.
    for (size_t i = copies_.size(); i-- > 0;)
        if (samePart(copies_[i]) && copies_[i].lastFrame != frame_) Drop(i);
    // Within the budget, the copies drawn longest ago going first.
    while (bytes_ + bytes > MostBytes && !copies_.empty()) {
        // On equal stamps the strict comparison keeps the lower index, which is the copy added
        // earlier.
        size_t oldest = 0;
        for (size_t i = 1; i < copies_.size(); ++i)
            if (copies_[i].lastFrame < copies_[oldest].lastFrame) oldest = i;
        Drop(oldest);
    }
    TCopy copy;
    // A failed stretch leaves the list and the total consistent, though copies evicted above stay
    // gone.
    if (!Stretch(data, textureIndex, source, width, height, copy.pixels)) return false;
    copy.picture = picture;
    copy.textureIndex = textureIndex;
    copy.source = source;
    copy.width = width;
    copy.height = height;
    copy.lastFrame = frame_;
    bytes_ += copy.Bytes();
    texels = {copy.pixels.data(), width, height};
    copies_.push_back(std::move(copy));  // the pixels stay where they are
    return true;
}

void TStretchedCopies::EndFrame() {
    ++frame_;
    // A copy last drawn in frame 10 survives while the counter is at most 210 and goes when it
    // reaches 211.
    for (size_t i = copies_.size(); i-- > 0;)
        if (copies_[i].lastFrame + KeepFrames < frame_) Drop(i);
}

}  // namespace tortivane
