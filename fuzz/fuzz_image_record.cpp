// Image record decoder, then every pattern lookup of what it accepts.
#include <cstddef>
#include <cstdint>
#include <span>

#include "shell/formats/ImageRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tortivane::TImageData image;
    if (!tortivane::DecodeImageRecord(std::span<const uint8_t>(data, size), image)) return 0;
    for (int pattern = -1; pattern <= image.patternCount && pattern < 4096; ++pattern) {
        const int texture = image.PatternTexture(pattern);
        const tortivane::TRect rect = image.PatternRect(pattern);
        // An accepted record must describe patterns that lie inside its textures.
        if (texture < 0 || texture >= static_cast<int>(image.textures.size()) || rect.left < 0 || rect.top < 0 ||
            rect.left + rect.width > image.textureWidth || rect.top + rect.height > image.textureHeight) {
            __builtin_trap();
        }
    }
    image.AlphaAt(image.textureWidth - 1, image.textureHeight - 1);
    return 0;
}
