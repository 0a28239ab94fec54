/*
 * Serializes images, fonts and whole archives into byte vectors, and replaces files on disk. The
 * Put helpers append little-endian fields, so the order of the calls is the file layout and must
 * stay in step with the decoders. An image or font is first encoded to unpacked bytes, which can
 * then serve as an entry's data; BuildArchive compresses each entry and then appends the table
 * that locates them. BuildArchive reports problems by throwing, while WriteFileBytes and
 * ReadFileBytes return false.
 */
#include "shell/formats/ArchiveWriter.h"

#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "shell/util/FileBytes.h"
#include "shell/formats/Md5.h"

namespace tortivane {

namespace {

void PutU8(std::vector<uint8_t>& out, uint8_t v) { out.push_back(v); }
void PutU16(std::vector<uint8_t>& out, uint16_t v) {
    // Low byte first: 0x1234 is written as 34 12.
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void PutI32(std::vector<uint8_t>& out, int32_t v) { PutU32(out, static_cast<uint32_t>(v)); }
void PutZeros(std::vector<uint8_t>& out, size_t count) { out.insert(out.end(), count, 0); }
void PutBytes(std::vector<uint8_t>& out, std::span<const uint8_t> bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); }

void PutRawPixel(std::vector<uint8_t>& out, uint32_t raw, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(raw >> (8 * i)));
}

// Sizes and offsets are stored in 32 bits, so a larger value throws instead of being cut to its
// low bits.
uint32_t CheckedU32(size_t value, const char* what) {
    if (value > UINT32_MAX) throw std::length_error(std::string("archive ") + what + " exceeds 4 GiB");
    return static_cast<uint32_t>(value);
}

std::vector<uint8_t> Compress(const std::vector<uint8_t>& data) {
    // compressBound gives the largest size the packed data can take, so the buffer cannot run
    // short; compress2 then sets size to the bytes really used, and the resize drops the rest.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::vector<uint8_t> packed(size);
    if (compress2(packed.data(), &size, data.data(), static_cast<uLong>(data.size()), Z_BEST_COMPRESSION) != Z_OK) {
        throw std::runtime_error("zlib compression failed");
    }
    packed.resize(size);
    return packed;
}

}  // namespace

std::vector<uint8_t> EncodeImageRecord(const TImageHeader& header, const std::vector<std::vector<uint32_t>>& textures) {
    // An unknown format has 0 bytes per pixel, so the record then holds the header alone, whatever
    // textures are passed.
    const int bytes = PixelFormatInfo(header.format).bytes;
    size_t pixelCount = 0;
    for (const std::vector<uint32_t>& texture : textures) pixelCount += texture.size();

    std::vector<uint8_t> out;
    out.reserve(ImageHeaderSize + pixelCount * size_t(bytes));
    PutU8(out, static_cast<uint8_t>(header.format));
    PutI32(out, header.patternWidth);
    PutI32(out, header.patternHeight);
    PutI32(out, header.visibleWidth);
    PutI32(out, header.visibleHeight);
    PutI32(out, header.patternCount);
    PutI32(out, header.textureWidth);
    PutI32(out, header.textureHeight);
    PutI32(out, static_cast<int32_t>(textures.size()));
    for (const std::vector<uint32_t>& texture : textures) {
        for (const uint32_t argb : texture) PutRawPixel(out, NarrowPixel(header.format, argb), bytes);
    }
    return out;
}

// textureCount is left unset because the other overload writes textures.size() in its place.
std::vector<uint8_t> EncodeImageRecord(const TImageData& image) {
    TImageHeader header;
    header.format = image.format;
    header.patternWidth = image.patternWidth;
    header.patternHeight = image.patternHeight;
    header.visibleWidth = image.visibleWidth;
    header.visibleHeight = image.visibleHeight;
    header.patternCount = image.patternCount;
    header.textureWidth = image.textureWidth;
    header.textureHeight = image.textureHeight;
    return EncodeImageRecord(header, image.textures);
}

std::vector<uint8_t> EncodeFontRecord(const TFontData& font) {
    std::vector<uint8_t> out;
    PutI32(out, font.firstChar);
    PutI32(out, font.spacing);
    PutI32(out, font.unused);
    PutI32(out, static_cast<int32_t>(font.glyphs.size()));
    for (const TGlyphSize& glyph : font.glyphs) {
        PutI32(out, glyph.width);
        PutI32(out, glyph.height);
    }
    // The image follows the glyph table with no length before it; DecodeFontRecord finds its start
    // from the glyph count.
    PutBytes(out, EncodeImageRecord(font.image));
    return out;
}

std::vector<uint8_t> BuildArchive(const std::vector<TArchiveEntry>& entries) {
    std::vector<uint8_t> out = {'A', 'S', 'D', 'b'};
    PutU32(out, CheckedU32(entries.size(), "record count"));
    PutU32(out, 0);  // table offset, patched once the records are written

    std::vector<uint32_t> offsets;
    offsets.reserve(entries.size());
    for (const TArchiveEntry& entry : entries) {
        const std::vector<uint8_t> packed = Compress(entry.data);
        const std::optional<TMd5Digest> digest = Md5(entry.data);
        if (!digest) throw std::runtime_error("MD5 is not available from the crypto library");
        // Taken before the record's own header is appended, so the offset points at the type field
        // and not at the packed data, as ReadRecordAt expects.
        offsets.push_back(CheckedU32(out.size(), "size"));
        PutU16(out, entry.type);
        PutU32(out, CheckedU32(entry.data.size(), "record size"));
        PutU32(out, CheckedU32(packed.size(), "record size"));
        PutZeros(out, 8);  // time stamp 0 keeps builds byte-identical
        PutBytes(out, *digest);
        PutU16(out, 0);    // not secured
        PutZeros(out, 8);  // no cipher IV
        PutBytes(out, packed);
    }

    const uint32_t tableOffset = CheckedU32(out.size(), "size");
    for (size_t i = 0; i < entries.size(); ++i) {
        PutU32(out, CheckedU32(entries[i].name.size(), "record name"));
        PutBytes(out, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(entries[i].name.data()),
                                               entries[i].name.size()));
        PutU32(out, offsets[i]);
    }
    // Called only for its exception: the table itself can carry the file past 4 GiB.
    CheckedU32(out.size(), "size");
    // The table offset sits at byte 8, after the 4-byte signature and the 4-byte count.
    for (int i = 0; i < 4; ++i) out[8 + i] = uint8_t(tableOffset >> (8 * i));
    return out;
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    // Write beside the target and rename over it, so a failed write never leaves half a file.
    const std::string temporary = path + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) return false;
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose stands first so that it runs even after a short write; it also flushes buffered
    // bytes, so its failure means the data may not all have arrived.
    ok = std::fclose(file) == 0 && ok;
    std::error_code error;
    if (ok) std::filesystem::rename(temporary, path, error);
    if (!ok || error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes) {
    return ReadWholeFile(path, bytes) == TFileRead::Read;
}

}  // namespace tortivane
