#include "shell/platform/StretchedCopies.h"

#include <SDL.h>

#include <algorithm>

namespace tortivane {
namespace {

// SDL will not stretch wider or taller than this.
constexpr int MostStretchedSide = 65535;

bool Stretch(const TImageData& data, int textureIndex, const TRect& source, int width, int height,
             std::vector<uint32_t>& out) {
    const std::vector<uint32_t>& texture = data.textures[size_t(textureIndex)];
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(texture.data()), data.textureWidth,
                                                          data.textureHeight, 32, data.textureWidth * 4,
                                                          SDL_PIXELFORMAT_ARGB8888);
    out.resize(size_t(width) * size_t(height));
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(out.data(), width, height, 32, width * 4,
                                                        SDL_PIXELFORMAT_ARGB8888);
    const SDL_Rect rect{source.left, source.top, source.width, source.height};
    const bool stretched = from != nullptr && to != nullptr && SDL_SoftStretchLinear(from, &rect, to, nullptr) == 0;
    SDL_FreeSurface(to);
    SDL_FreeSurface(from);
    return stretched;
}

}  // namespace

const TTexels* TStretchedCopies::Get(const TImageData& data, int textureIndex, const TRect& source, int width,
                                     int height) {
    if (textureIndex < 0 || size_t(textureIndex) >= data.textures.size() || width <= 0 || height <= 0 ||
        width > MostStretchedSide || height > MostStretchedSide || source.width <= 0 || source.height <= 0 ||
        source.width > MostStretchedSide || source.height > MostStretchedSide)
        return nullptr;
    const int w = data.textureWidth, h = data.textureHeight;
    if (w <= 0 || h <= 0 || data.textures[size_t(textureIndex)].size() < size_t(w) * size_t(h)) return nullptr;
    if (source.left < 0 || source.top < 0 || source.left + source.width > w || source.top + source.height > h)
        return nullptr;
    ++uses_;
    for (TCopy& copy : copies_) {
        if (copy.textureIndex == textureIndex && copy.source == source && copy.width == width &&
            copy.height == height) {
            copy.lastUse = uses_;
            return &copy.texels;
        }
    }
    TCopy* slot = nullptr;
    if (copies_.size() < MostCopies) {
        slot = &copies_.emplace_back();
    } else {
        slot = &*std::min_element(copies_.begin(), copies_.end(),
                                  [](const TCopy& a, const TCopy& b) { return a.lastUse < b.lastUse; });
    }
    if (!Stretch(data, textureIndex, source, width, height, slot->pixels)) {
        slot->textureIndex = -1;
        return nullptr;
    }
    slot->textureIndex = textureIndex;
    slot->source = source;
    slot->width = width;
    slot->height = height;
    slot->texels = {slot->pixels.data(), width, height};
    slot->lastUse = uses_;
    return &slot->texels;
}

}  // namespace tortivane
