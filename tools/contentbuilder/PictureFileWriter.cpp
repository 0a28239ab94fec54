/*
 * Writes one picture of 32-bit pixels, alpha in the top byte, as PNG, Targa or Windows bitmap,
 * chosen by the file's extension. PNG goes through a Cairo surface, which writes the file itself;
 * the other two are built as bytes in memory and then written in one go. All three first fetch the
 * pixels through the same check, so their loops can rely on the array matching the width and
 * height.
 */
#include "tools/contentbuilder/PictureFileWriter.h"

#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "shell/formats/ArchiveWriter.h"
#include "tools/contentbuilder/CairoTools.h"
#include "tools/contentbuilder/ContentError.h"

namespace tortivane::content {

namespace {

// Low byte first whatever the machine's own order: 0x1234 becomes 34 12. Higher bits are dropped,
// which PutLe32 uses for its halves.
void PutLe16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

void PutLe32(std::vector<uint8_t>& out, uint32_t value) {
    PutLe16(out, value & 0xFFFF);
    PutLe16(out, value >> 16);
}

// Returns a reference into the picture, so the picture must outlive its use. Empty, multi-texture
// and wrongly sized pictures throw here.
const std::vector<uint32_t>& Pixels(const TImageData& picture) {
    if (picture.textures.size() != 1 || picture.textureWidth <= 0 || picture.textureHeight <= 0 ||
        picture.textures.front().size() != size_t(picture.textureWidth) * size_t(picture.textureHeight))
        throw TContentError("a picture file holds exactly one whole picture");
    return picture.textures.front();
}

// Makes ".PNG" match ".png". The lambda takes unsigned char because tolower is undefined for
// negative values.
std::string LowerExtension(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return extension;
}

// Cairo writes PNG from premultiplied pixels.
void WritePng(const TImageData& picture, const std::filesystem::path& path) {
    const std::vector<uint32_t>& pixels = Pixels(picture);
    const TSurface surface(CAIRO_FORMAT_ARGB32, picture.textureWidth, picture.textureHeight);
    // Cairo requires a flush before its pixels are touched directly and mark_dirty afterwards;
    // otherwise it may work from stale contents.
    cairo_surface_flush(surface.Get());
    unsigned char* data = cairo_image_surface_get_data(surface.Get());
    const int stride = cairo_image_surface_get_stride(surface.Get());
    for (int y = 0; y < picture.textureHeight; ++y) {
        // Cairo may pad its rows, so each row is found through the stride and not through the
        // width.
        uint32_t* row = reinterpret_cast<uint32_t*>(data + ptrdiff_t(y) * stride);
        for (int x = 0; x < picture.textureWidth; ++x) {
            const uint32_t p = pixels[size_t(y) * size_t(picture.textureWidth) + size_t(x)];
            const uint32_t a = p >> 24;
            // Adding 127 rounds to the nearest value: 200 at alpha 128 gives 25727 / 255 = 100.
            // Alpha 255 leaves a channel unchanged and alpha 0 makes it 0.
            const auto premultiply = [a](uint32_t c) { return (c * a + 127) / 255; };
            row[x] = (a << 24) | (premultiply((p >> 16) & 0xFF) << 16) | (premultiply((p >> 8) & 0xFF) << 8) |
                     premultiply(p & 0xFF);
        }
    }
    cairo_surface_mark_dirty(surface.Get());
    if (cairo_surface_write_to_png(surface.Get(), path.string().c_str()) != CAIRO_STATUS_SUCCESS)
        throw TContentError(path.string() + ": cannot write");
}

}  // namespace

std::vector<uint8_t> EncodeTarga(const TImageData& picture) {
    const std::vector<uint32_t>& pixels = Pixels(picture);
    std::vector<uint8_t> out;
    // The 18 header bytes are 3 single ones, 5 for the colour map, 8 for origin and size, and 2
    // for depth and flags.
    out.reserve(18 + pixels.size() * 4);
    out.push_back(0);  // no image identifier
    out.push_back(0);  // no colour map
    out.push_back(2);  // uncompressed true colour
    out.insert(out.end(), 5, 0);  // colour map specification
    PutLe16(out, 0);  // x origin
    PutLe16(out, 0);  // y origin
    PutLe16(out, uint32_t(picture.textureWidth));
    PutLe16(out, uint32_t(picture.textureHeight));
    out.push_back(32);
    out.push_back(0x28);  // 8 alpha bits, top row first
    for (const uint32_t p : pixels) PutLe32(out, p);  // B G R A
    return out;
}

// A 2 by 2 picture takes 14 + 108 + 16 = 138 bytes. Bitmap rows must fill a multiple of 4 bytes,
// which 4-byte pixels always do, so no padding is written.
std::vector<uint8_t> EncodeBitmap(const TImageData& picture) {
    const std::vector<uint32_t>& pixels = Pixels(picture);
    constexpr uint32_t FileHeaderSize = 14, InfoHeaderSize = 108;  // BITMAPV4HEADER
    const uint32_t imageSize = uint32_t(pixels.size() * 4);
    std::vector<uint8_t> out;
    out.reserve(FileHeaderSize + InfoHeaderSize + imageSize);
    out.push_back('B');
    out.push_back('M');
    PutLe32(out, FileHeaderSize + InfoHeaderSize + imageSize);
    PutLe32(out, 0);
    // Where the pixels start, counted from the beginning of the file: byte 122. It must change
    // along with either header size.
    PutLe32(out, FileHeaderSize + InfoHeaderSize);
    PutLe32(out, InfoHeaderSize);
    PutLe32(out, uint32_t(picture.textureWidth));
    PutLe32(out, uint32_t(picture.textureHeight));  // positive: bottom row first
    PutLe16(out, 1);                                 // planes
    PutLe16(out, 32);                                // bits per pixel
    PutLe32(out, 3);                                 // BI_BITFIELDS
    PutLe32(out, imageSize);
    PutLe32(out, 2835);  // 72 dots per inch, both ways
    PutLe32(out, 2835);
    PutLe32(out, 0);  // colours used
    PutLe32(out, 0);  // important colours
    // The channel masks, in the order red, green, blue, alpha. They match the layout of the pixels
    // in memory, which can therefore be written unchanged.
    PutLe32(out, 0x00FF0000);
    PutLe32(out, 0x0000FF00);
    PutLe32(out, 0x000000FF);
    PutLe32(out, 0xFF000000);
    PutLe32(out, 0x73524742);      // 'sRGB'
    out.insert(out.end(), 48, 0);  // end points and gammas, unused with sRGB
    // Must run upwards to agree with the positive height in the header; the other direction would
    // turn the picture upside down.
    for (int y = picture.textureHeight - 1; y >= 0; --y) {
        for (int x = 0; x < picture.textureWidth; ++x)
            PutLe32(out, pixels[size_t(y) * size_t(picture.textureWidth) + size_t(x)]);
    }
    return out;
}

// The folder is made before the extension is looked at, so an unsupported extension throws but
// leaves the new folder behind. A folder that already exists is no error.
void WritePictureFile(const TImageData& picture, const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) throw TContentError(path.parent_path().string() + ": cannot make the folder");
    const std::string extension = LowerExtension(path);
    if (extension == ".png") {
        WritePng(picture, path);
        return;
    }
    std::vector<uint8_t> bytes;
    if (extension == ".tga") bytes = EncodeTarga(picture);
    else if (extension == ".bmp") bytes = EncodeBitmap(picture);
    else throw TContentError(path.string() + ": pictures are written as .png, .tga or .bmp");
    if (!WriteFileBytes(path.string(), bytes)) throw TContentError(path.string() + ": cannot write");
}

}  // namespace tortivane::content
