// Picture files outside the archives (the exit screen's), in the format their extension
// names: ".png" PNG, ".tga" Targa (uncompressed, 32 bits, top row first), ".bmp" Windows
// bitmap (32 bits with an alpha mask). Each keeps the picture's alpha.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "shell/formats/ImageRecord.h"

namespace tortivane::content {

std::vector<uint8_t> EncodeTarga(const TImageData& picture);
std::vector<uint8_t> EncodeBitmap(const TImageData& picture);

// Throws TContentError for another extension or when the file cannot be written.
void WritePictureFile(const TImageData& picture, const std::filesystem::path& path);

}  // namespace tortivane::content
