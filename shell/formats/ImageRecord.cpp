/*
 * Decodes image records into 0xAARRGGBB textures, converts single pixels between formats and
 * locates patterns inside the textures. A table of bit widths per format is expanded at compile
 * time into FieldCodecs, which widening and narrowing share. DecodeImageRecord reads the header,
 * replaces missing sizes with defaults, checks the sizes against each other and against the bytes
 * left, and only then allocates and widens the pixels. The pattern methods turn a pattern number
 * into a texture and a rectangle within it.
 */
#include "shell/formats/ImageRecord.h"

#include <algorithm>
#include <array>

#include "shell/util/ByteReader.h"

namespace tortivane {

namespace {

// The row index is the format number stored in a record, so rows cannot be reordered without
// changing how existing records read.
constexpr TPixelFormatInfo FormatTable[PixelFormatCount] = {
    {1, 3, 3, 2, 0}, {2, 5, 6, 5, 0}, {4, 8, 8, 8, 0}, {2, 5, 5, 5, 0}, {2, 4, 4, 4, 0}, {4, 8, 8, 8, 8},
    {2, 5, 5, 5, 1}, {2, 4, 4, 4, 4}, {2, 3, 3, 2, 8}, {1, 2, 2, 2, 2}, {1, 0, 0, 0, 8},
};
constexpr TPixelFormatInfo UnknownFormat = {0, 0, 0, 0, 0};

// Shift, mask and widening table of each field, in the order blue, green, red, alpha.
// A missing field has mask 0, so it always reads entry 0, which holds 255.
struct TFieldCodec {
    std::array<int, 4> shift{};
    std::array<uint32_t, 4> mask{};
    std::array<std::array<uint8_t, 256>, 4> widen{};
};

constexpr TFieldCodec MakeFieldCodec(const TPixelFormatInfo& info) {
    TFieldCodec codec;
    // Fields are packed from the lowest bit up in this order. Widths of 5, 6, 5 and 0 give shifts
    // 0, 5, 11 and 16 and masks 31, 63, 31 and 0.
    const int bits[4] = {info.blueBits, info.greenBits, info.redBits, info.alphaBits};
    int shift = 0;
    for (int f = 0; f < 4; ++f) {
        const uint32_t max = (1u << bits[f]) - 1;
        codec.shift[f] = shift;
        codec.mask[f] = max;
        // Adding max / 2 rounds to the nearest value: with 5 bits, 16 becomes (16 * 255 + 15) / 31
        // = 132. Entries above max are filler that the mask keeps from being read.
        for (uint32_t v = 0; v < 256; ++v) {
            // No ties can occur: 2^n - 1 is odd, so v * 255 / max never ends in .5.
            codec.widen[f][v] = max == 0 ? 255 : static_cast<uint8_t>(v > max ? 0 : (v * 255 + max / 2) / max);
        }
        shift += bits[f];
    }
    return codec;
}

constexpr std::array<TFieldCodec, PixelFormatCount> MakeFieldCodecs() {
    std::array<TFieldCodec, PixelFormatCount> codecs{};
    for (int i = 0; i < PixelFormatCount; ++i) codecs[i] = MakeFieldCodec(FormatTable[i]);
    return codecs;
}
constexpr std::array<TFieldCodec, PixelFormatCount> FieldCodecs = MakeFieldCodecs();

// ReadHeader casts whatever byte it finds to TPixelFormat, so this test must come before the
// format indexes a table.
bool IsKnownFormat(TPixelFormat format) { return static_cast<int>(format) < PixelFormatCount; }

inline uint32_t WidenWith(const TFieldCodec& c, uint32_t raw) {
    return uint32_t(c.widen[3][(raw >> c.shift[3]) & c.mask[3]]) << 24 |
           uint32_t(c.widen[2][(raw >> c.shift[2]) & c.mask[2]]) << 16 |
           uint32_t(c.widen[1][(raw >> c.shift[1]) & c.mask[1]]) << 8 | c.widen[0][(raw >> c.shift[0]) & c.mask[0]];
}

// Widens `count` packed pixels. The format is chosen once per row, never per pixel.
void WidenPixels(TPixelFormat format, const uint8_t* src, uint32_t* dst, size_t count,
                 const std::array<uint32_t, 256>& byteTable) {
    const TFieldCodec& codec = FieldCodecs[static_cast<int>(format)];
    switch (PixelFormatInfo(format).bytes) {
        case 1:
            for (size_t i = 0; i < count; ++i) dst[i] = byteTable[src[i]];
            break;
        case 2:
            for (size_t i = 0; i < count; ++i, src += 2) dst[i] = WidenWith(codec, uint32_t(src[0]) | uint32_t(src[1]) << 8);
            break;
        default: {
            // Four-byte pixels already have the ARGB layout and skip the codec. Without an alpha
            // field, the top byte is forced to 0xFF whatever the record holds there.
            const uint32_t alphaFill = format == TPixelFormat::A8R8G8B8 ? 0 : 0xFF000000u;
            for (size_t i = 0; i < count; ++i, src += 4) dst[i] = LoadLe32(src) | alphaFill;
            break;
        }
    }
}

bool Fail(std::string* error, std::string message) {
    if (error != nullptr) *error = std::move(message);
    return false;
}

std::string SizeText(int32_t width, int32_t height) { return std::to_string(width) + " x " + std::to_string(height); }

// The order of the reads is the layout EncodeImageRecord writes: one format byte and eight 32-bit
// integers, 33 bytes. The chain stops at the first short read.
bool ReadHeader(TByteReader& reader, TImageHeader& header) {
    uint8_t format = 0;
    if (!reader.U8(format)) return false;
    header.format = static_cast<TPixelFormat>(format);
    return reader.I32(header.patternWidth) && reader.I32(header.patternHeight) && reader.I32(header.visibleWidth) &&
           reader.I32(header.visibleHeight) && reader.I32(header.patternCount) && reader.I32(header.textureWidth) &&
           reader.I32(header.textureHeight) && reader.I32(header.textureCount);
}

}  // namespace

const TPixelFormatInfo& PixelFormatInfo(TPixelFormat format) {
    return IsKnownFormat(format) ? FormatTable[static_cast<int>(format)] : UnknownFormat;
}

uint32_t WidenPixel(TPixelFormat format, uint32_t raw) {
    if (!IsKnownFormat(format)) return 0;
    return WidenWith(FieldCodecs[static_cast<int>(format)], raw);
}

uint32_t NarrowPixel(TPixelFormat format, uint32_t argb) {
    if (!IsKnownFormat(format)) return 0;
    const TFieldCodec& codec = FieldCodecs[static_cast<int>(format)];
    const uint32_t channels[4] = {argb & 0xFF, (argb >> 8) & 0xFF, (argb >> 16) & 0xFF, argb >> 24};
    uint32_t raw = 0;
    for (int f = 0; f < 4; ++f) {
        // Adding 127 rounds to nearest: 132 in 5 bits gives (132 * 31 + 127) / 255 = 16, the value
        // that widens to 132. A missing field has max 0 and adds nothing.
        const uint32_t max = codec.mask[f];
        // Nearest value; ties cannot occur for the same reason as in widening.
        raw |= ((channels[f] * max + 127) / 255) << codec.shift[f];
    }
    return raw;
}

int TImageData::PatternsPerTexture() const {
    if (patternWidth <= 0 || patternHeight <= 0) return 0;
    return (textureWidth / patternWidth) * (textureHeight / patternHeight);
}

// Out-of-range numbers take the nearest valid pattern, -1 becoming 0. The count is tested first
// because std::clamp needs a low bound no greater than the high one.
int TImageData::ClampPattern(int pattern) const { return patternCount <= 0 ? 0 : std::clamp(pattern, 0, patternCount - 1); }

int TImageData::PatternTexture(int pattern) const {
    const int perTexture = PatternsPerTexture();
    // Patterns fill one texture before the next: with 8 per texture, pattern 10 is in texture 1,
    // and PatternRect puts it at place 10 % 8 = 2 there.
    return perTexture <= 0 ? 0 : ClampPattern(pattern) / perTexture;
}

TRect TImageData::PatternRect(int pattern) const {
    const int perTexture = PatternsPerTexture();
    if (perTexture <= 0) return {};
    const int perRow = textureWidth / patternWidth;
    const int rows = textureHeight / patternHeight;
    const int inTexture = ClampPattern(pattern) % perTexture;
    const int column = inTexture % perRow;
    const int row = (inTexture / perRow) % rows;
    // The visible part is centred in its cell. Texture 256 x 128, pattern 64 x 64, visible 60 x
    // 50: pattern 6 falls in column 2, row 1, giving x = 128 + 2 = 130 and y = 64 + 7 = 71.
    return TRect{column * patternWidth + (patternWidth - visibleWidth) / 2,
                 row * patternHeight + (patternHeight - visibleHeight) / 2, visibleWidth, visibleHeight};
}

uint8_t TImageData::AlphaAt(int x, int y) const {
    if (textures.empty() || x < 0 || y < 0 || x >= textureWidth || y >= textureHeight) return 0;
    // Only the first texture is looked at; a point outside it reads as transparent, and the index
    // test covers a pixel vector shorter than the stated size.
    const std::vector<uint32_t>& pixels = textures.front();
    const size_t index = size_t(y) * size_t(textureWidth) + size_t(x);
    return index < pixels.size() ? static_cast<uint8_t>(pixels[index] >> 24) : 0;
}

// out and consumed are written only at the very end, so a failed decode leaves both as they were.
bool DecodeImageRecord(std::span<const uint8_t> data, TImageData& out, std::string* error, size_t* consumed) {
    TByteReader reader(data);
    TImageHeader header;
    if (!ReadHeader(reader, header)) return Fail(error, "image record header is truncated");
    if (!IsKnownFormat(header.format)) {
        return Fail(error, "unknown pixel format " + std::to_string(static_cast<int>(header.format)));
    }
    if (header.textureWidth <= 0 || header.textureHeight <= 0) {
        return Fail(error, "texture size " + SizeText(header.textureWidth, header.textureHeight) + " is not positive");
    }
    if (header.textureCount <= 0) return Fail(error, "texture count " + std::to_string(header.textureCount) + " is not positive");

    TImageData image;
    image.format = header.format;
    image.textureWidth = header.textureWidth;
    image.textureHeight = header.textureHeight;
    image.patternWidth = header.patternWidth > 0 ? header.patternWidth : header.textureWidth;
    image.patternHeight = header.patternHeight > 0 ? header.patternHeight : header.textureHeight;
    // A missing visible size takes the texture's size, not the pattern's, so it passes the check
    // below only when the pattern spans the whole texture in that direction.
    image.visibleWidth = header.visibleWidth > 0 ? header.visibleWidth : header.textureWidth;
    image.visibleHeight = header.visibleHeight > 0 ? header.visibleHeight : header.textureHeight;
    if (image.patternWidth > image.textureWidth || image.patternHeight > image.textureHeight) {
        return Fail(error, "pattern " + SizeText(image.patternWidth, image.patternHeight) + " is larger than texture " +
                               SizeText(image.textureWidth, image.textureHeight));
    }
    if (image.visibleWidth > image.patternWidth || image.visibleHeight > image.patternHeight) {
        return Fail(error, "visible size " + SizeText(image.visibleWidth, image.visibleHeight) +
                               " is larger than pattern " + SizeText(image.patternWidth, image.patternHeight));
    }
    // Counted in 64 bits: each factor may be near 2^31 in a damaged record. What is kept
    // holds at most INT32_MAX patterns, so no later product of these fields overflows.
    const int64_t perTexture =
        int64_t(image.textureWidth / image.patternWidth) * int64_t(image.textureHeight / image.patternHeight);
    if (perTexture > INT32_MAX) {
        return Fail(error, "too many patterns: " + std::to_string(perTexture) + " in one texture");
    }
    const int64_t available = perTexture * header.textureCount;
    if (int64_t(header.patternCount) > available) {
        return Fail(error, "pattern count " + std::to_string(header.patternCount) + " exceeds the " +
                               std::to_string(available) + " patterns of the textures");
    }
    if (available > INT32_MAX) return Fail(error, "too many patterns: " + std::to_string(available) + " in all textures");
    // A count of 0 or less means all that fit: 16 per texture and 2 textures give 32.
    image.patternCount = header.patternCount > 0 ? header.patternCount : static_cast<int>(available);

    // Check the pixel data in steps that cannot overflow, before allocating anything.
    const size_t bytesPerPixel = static_cast<size_t>(PixelFormatInfo(header.format).bytes);
    const uint64_t pixelsPerTexture = uint64_t(header.textureWidth) * uint64_t(header.textureHeight);
    const uint64_t remaining = reader.Remaining();
    // The first test proves that pixelsPerTexture * bytesPerPixel fits in what is left, so the
    // second can divide by it. With 20000 bytes left and 64 x 64 two-byte textures, 20000 / 8192
    // allows 2.
    if (pixelsPerTexture > remaining / bytesPerPixel ||
        uint64_t(header.textureCount) > remaining / (pixelsPerTexture * bytesPerPixel)) {
        return Fail(error, "pixel data is truncated: " + std::to_string(header.textureCount) + " textures of " +
                               SizeText(header.textureWidth, header.textureHeight) + " do not fit in " +
                               std::to_string(remaining) + " bytes");
    }

    std::array<uint32_t, 256> byteTable{};
    if (bytesPerPixel == 1) {
        for (uint32_t raw = 0; raw < 256; ++raw) byteTable[raw] = WidenPixel(header.format, raw);
    }
    const size_t textureBytes = static_cast<size_t>(pixelsPerTexture) * bytesPerPixel;
    image.textures.resize(static_cast<size_t>(header.textureCount));
    for (std::vector<uint32_t>& texture : image.textures) {
        std::span<const uint8_t> packed;
        // This cannot come up short after the check above, so the result is not tested.
        reader.Bytes(textureBytes, packed);
        texture.resize(static_cast<size_t>(pixelsPerTexture));
        WidenPixels(header.format, packed.data(), texture.data(), texture.size(), byteTable);
    }
    if (consumed != nullptr) *consumed = reader.Position();
    out = std::move(image);
    return true;
}

}  // namespace tortivane
