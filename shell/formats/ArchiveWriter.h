// The write side of the archive and record formats, used by the content builder and fggtool.
#pragma once

#include "shell/formats/Archive.h"
#include "shell/formats/FontRecord.h"

namespace tortivane {

// Encodes an image in the given pixel format. `image.textures` holds 0xAARRGGBB pixels;
// the header fields are written as they stand in `header` (so tests can write 0 or
// negative sizes); textureCount is taken from image.textures.size().
std::vector<uint8_t> EncodeImageRecord(const TImageHeader& header, const std::vector<std::vector<uint32_t>>& textures);
// Convenience: header from a decoded image.
std::vector<uint8_t> EncodeImageRecord(const TImageData& image);
std::vector<uint8_t> EncodeFontRecord(const TFontData& font);

struct TArchiveEntry {
    std::string name;
    uint16_t type = RecordTypeImage;
    std::vector<uint8_t> data;  // unpacked
};

// Builds a whole archive file: header, records (zlib at the best level, MD5 of the
// unpacked data, time stamp 0), then the record table. Deterministic.
std::vector<uint8_t> BuildArchive(const std::vector<TArchiveEntry>& entries);
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes);

}  // namespace tortivane
