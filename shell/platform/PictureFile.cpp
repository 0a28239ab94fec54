/*
 * Loads a picture file in stages: the whole file into memory, one chosen SDL_image decoder,
 * conversion to ARGB8888, then a copy into a single packed texture. Each SDL object is released as
 * soon as the next stage no longer needs it. The caller's picture is written only after decoding
 * and conversion succeed, so earlier failures leave it as it was.
 */
#include "shell/platform/PictureFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>

#include "shell/util/FileBytes.h"

namespace tortivane {

namespace {

// The decoders leave the source open, so the caller closes it.
SDL_Surface* Decode(SDL_RWops* source, TPictureFormat format) {
    switch (format) {
    case TPictureFormat::Targa: return IMG_LoadTGA_RW(source);
    case TPictureFormat::Jpeg: return IMG_LoadJPG_RW(source);
    case TPictureFormat::Png: return IMG_LoadPNG_RW(source);
    case TPictureFormat::Bitmap: return IMG_LoadBMP_RW(source);
    }
    return nullptr;
}

}  // namespace

bool LoadPictureFile(const std::string& path, TPictureFormat format, TImageData& picture) {
    std::vector<uint8_t> bytes;
    if (ReadWholeFile(path, bytes) != TFileRead::Read || bytes.empty()) return false;
    // The stream borrows the bytes without copying them, so the vector must outlive the decoding.
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), int(std::min<size_t>(bytes.size(), INT32_MAX)));
    if (source == nullptr) return false;
    SDL_Surface* decoded = Decode(source, format);
    SDL_RWclose(source);
    if (decoded == nullptr) return false;
    // An oversized picture is refused before the conversion allocates a second surface.
    SDL_Surface* argb = decoded->w <= MaxPictureFileSide && decoded->h <= MaxPictureFileSide
                            ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0)
                            : nullptr;
    SDL_FreeSurface(decoded);
    if (argb == nullptr) return false;

    const int width = argb->w, height = argb->h;
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    SDL_LockSurface(argb);
    for (int y = 0; y < height; ++y) {
        // The pitch counts bytes and may include padding after a row, so each row is located by
        // its byte offset.
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + ptrdiff_t(y) * argb->pitch);
        std::copy(row, row + width, pixels.begin() + ptrdiff_t(y) * width);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);

    picture = TImageData{};
    picture.format = TPixelFormat::A8R8G8B8;
    picture.patternWidth = picture.visibleWidth = picture.textureWidth = width;
    picture.patternHeight = picture.visibleHeight = picture.textureHeight = height;
    picture.patternCount = 1;
    picture.textures.push_back(std::move(pixels));
    return width > 0 && height > 0;
}

}  // namespace tortivane
