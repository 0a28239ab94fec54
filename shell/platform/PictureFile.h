// Picture files named from outside the archives (the exit screen's pictures), decoded by
// the format their caller chooses into one 32-bit picture the canvas can draw.
#pragma once

#include <string>

#include "shell/formats/ImageRecord.h"

namespace tortivane {

enum class TPictureFormat { Targa, Jpeg, Png, Bitmap };

constexpr int MaxPictureFileSide = 4096;

// Decodes the file with the decoder of `format` only: a file whose content is another
// format does not load. The result is one A8R8G8B8 texture whose single pattern is the
// whole picture. False when the file is missing, damaged, of another format, or wider or
// taller than MaxPictureFileSide.
bool LoadPictureFile(const std::string& path, TPictureFormat format, TImageData& picture);

}  // namespace tortivane
