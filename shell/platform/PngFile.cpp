/*
 * Loads a picture through SDL_image, converts it to ARGB8888 and packs its rows into the caller's
 * vector. The outputs stay untouched when loading or conversion fails.
 */
#include "shell/platform/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

namespace tortivane {

bool LoadPngPixels(const std::string& path, std::vector<uint32_t>& pixels, int& width, int& height) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return false;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return false;
    width = argb->w;
    height = argb->h;
    pixels.resize(size_t(width) * size_t(height));
    SDL_LockSurface(argb);
    for (int y = 0; y < height; ++y) {
        // The pitch is in bytes and may exceed width * 4, so padding is skipped row by row.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        std::copy(row, row + width, pixels.begin() + ptrdiff_t(y) * width);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return true;
}

}  // namespace tortivane
