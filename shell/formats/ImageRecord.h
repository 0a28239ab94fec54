// Image records: the pixel formats, the pattern layout and the decoded picture.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tortivane {

// Pixel format codes of an image record. Fields are little-endian integers whose bits,
// from the least significant upward, hold blue, green, red and alpha.
enum class TPixelFormat : uint8_t {
    B3G3R2 = 0, R5G6B5 = 1, X8R8G8B8 = 2, X1R5G5B5 = 3, X4R4G4B4 = 4, A8R8G8B8 = 5,
    A1R5G5B5 = 6, A4R4G4B4 = 7, A8R3G3B2 = 8, A2R2G2B2 = 9, A8 = 10,
};
constexpr int PixelFormatCount = 11;

struct TPixelFormatInfo {
    int bytes;
    int blueBits, greenBits, redBits, alphaBits;
};
const TPixelFormatInfo& PixelFormatInfo(TPixelFormat format);

// Widens one raw pixel of the given format to 0xAARRGGBB.
uint32_t WidenPixel(TPixelFormat format, uint32_t raw);
// Narrows 0xAARRGGBB to the nearest raw pixel of the format (the writer's inverse).
uint32_t NarrowPixel(TPixelFormat format, uint32_t argb);

struct TRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const TRect&) const = default;
};

// A decoded image: every texture widened to 0xAARRGGBB, kept on the CPU so that
// hit tests can read pixel alpha.
struct TImageData {
    TPixelFormat format = TPixelFormat::A8R8G8B8;
    int patternWidth = 0, patternHeight = 0;
    int visibleWidth = 0, visibleHeight = 0;
    int patternCount = 0;
    int textureWidth = 0, textureHeight = 0;
    std::vector<std::vector<uint32_t>> textures;  // textureWidth * textureHeight each, rows from the top

    int PatternsPerTexture() const;
    int ClampPattern(int pattern) const;
    // Texture index and rectangle (the visible size centred in the pattern cell) of a
    // pattern; the pattern index is clamped to the valid range first.
    int PatternTexture(int pattern) const;
    TRect PatternRect(int pattern) const;
    // Alpha at (x, y) of texture 0; 0 outside it.
    uint8_t AlphaAt(int x, int y) const;
};

// The header fields of a record as stored, before the "0 or less" defaults apply.
struct TImageHeader {
    TPixelFormat format = TPixelFormat::A8R8G8B8;
    int32_t patternWidth = 0, patternHeight = 0;
    int32_t visibleWidth = 0, visibleHeight = 0;
    int32_t patternCount = 0;
    int32_t textureWidth = 0, textureHeight = 0;
    int32_t textureCount = 0;
};
constexpr size_t ImageHeaderSize = 1 + 8 + 8 + 4 + 8 + 4;

// Decodes an image record. On failure returns false and names the reason in *error.
// `consumed` receives the number of bytes the record used (a font record embeds one).
bool DecodeImageRecord(std::span<const uint8_t> data, TImageData& out, std::string* error = nullptr,
                       size_t* consumed = nullptr);

}  // namespace tortivane
