// Small picture files written byte by byte (Targa, bitmap, PNG), and a promo folder of
// one-colour pictures whose places on screen are easy to check.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace tortivane::test {

inline void PutLe16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
inline void PutLe32(std::vector<uint8_t>& out, uint32_t v) {
    PutLe16(out, v & 0xFFFF);
    PutLe16(out, v >> 16);
}
inline void PutBe32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

// A picture of one colour (0xAARRGGBB) whose top left pixel has another, so a reader that
// turns the rows the wrong way shows it.
struct TTestPicture {
    int width = 2, height = 2;
    uint32_t color = 0xFFFF0000;
    uint32_t topLeft = 0xFFFF0000;
    uint32_t At(int x, int y) const { return x == 0 && y == 0 ? topLeft : color; }
};

// 32-bit uncompressed Targa, bottom row first (the format's default order).
inline std::vector<uint8_t> TargaBytes(const TTestPicture& p) {
    std::vector<uint8_t> out{0, 0, 2, 0, 0, 0, 0, 0};
    PutLe16(out, 0);
    PutLe16(out, 0);
    PutLe16(out, uint32_t(p.width));
    PutLe16(out, uint32_t(p.height));
    out.push_back(32);
    out.push_back(0x08);
    for (int y = p.height - 1; y >= 0; --y)
        for (int x = 0; x < p.width; ++x) PutLe32(out, p.At(x, y));
    return out;
}

// 24-bit bitmap, bottom row first, rows padded to four bytes; no alpha (reads opaque).
inline std::vector<uint8_t> BitmapBytes(const TTestPicture& p) {
    const uint32_t rowBytes = (uint32_t(p.width) * 3 + 3) & ~3u;
    const uint32_t imageSize = rowBytes * uint32_t(p.height);
    std::vector<uint8_t> out{'B', 'M'};
    PutLe32(out, 14 + 40 + imageSize);
    PutLe32(out, 0);
    PutLe32(out, 14 + 40);
    PutLe32(out, 40);
    PutLe32(out, uint32_t(p.width));
    PutLe32(out, uint32_t(p.height));
    PutLe16(out, 1);
    PutLe16(out, 24);
    for (const uint32_t v : {0u, imageSize, 2835u, 2835u, 0u, 0u}) PutLe32(out, v);
    for (int y = p.height - 1; y >= 0; --y) {
        for (int x = 0; x < p.width; ++x) {
            const uint32_t c = p.At(x, y);
            out.push_back(uint8_t(c));
            out.push_back(uint8_t(c >> 8));
            out.push_back(uint8_t(c >> 16));
        }
        out.resize(out.size() + rowBytes - uint32_t(p.width) * 3, 0);
    }
    return out;
}

inline void PutPngChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    PutBe32(out, uint32_t(data.size()));
    std::vector<uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    PutBe32(out, uint32_t(crc32(0, typed.data(), uInt(typed.size()))));
}

// 8-bit RGBA PNG.
inline std::vector<uint8_t> PngBytes(const TTestPicture& p) {
    std::vector<uint8_t> raw;
    for (int y = 0; y < p.height; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < p.width; ++x) {
            const uint32_t c = p.At(x, y);
            for (const int shift : {16, 8, 0, 24}) raw.push_back(uint8_t(c >> shift));
        }
    }
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    compress(packed.data(), &packedSize, raw.data(), uLong(raw.size()));
    packed.resize(packedSize);

    std::vector<uint8_t> header;
    PutBe32(header, uint32_t(p.width));
    PutBe32(header, uint32_t(p.height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
    std::vector<uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutPngChunk(out, "IHDR", header);
    PutPngChunk(out, "IDAT", packed);
    PutPngChunk(out, "IEND", {});
    return out;
}

inline void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    WriteText(path, std::string(bytes.begin(), bytes.end()));
}

// The colours and places of the promo folder below.
namespace promo {
constexpr uint32_t Background = 0xFF336699;
constexpr uint32_t LinkNormal = 0xFFE03040, LinkHovered = 0xFF40C040;
constexpr uint32_t ExitNormal = 0xFFF0C020, ExitHovered = 0xFF20A0E0, ExitWaiting = 0xFF8040A0;
constexpr int LinkX = 100, LinkY = 100, LinkW = 200, LinkH = 100;
constexpr int LinkHoverX = 110, LinkHoverY = 90;  // the hovered picture sits up and right
constexpr int ExitX = 560, ExitY = 480, ExitW = 160, ExitH = 60;
constexpr int ExitWaitX = 540, ExitWaitY = 470;
}  // namespace promo

// wdata/: a PNG background, a link button of bitmaps with its target, and an exit button
// of Targa pictures with a PNG waiting picture; every button picture is 2 x 2 and drawn
// stretched to its button's size. Lines end in CR LF as a Windows editor writes them.
inline std::string PromoConfigText(int seconds) {
    using namespace promo;
    const auto rect = [](int x, int y, int w, int h) {
        return std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) + " " + std::to_string(h);
    };
    const std::vector<std::string> lines = {
        "2",
        "wdata\\back.png",
        rect(LinkHoverX, LinkHoverY, LinkW, LinkH),
        rect(LinkX, LinkY, LinkW, LinkH),
        "wdata\\link.bmp",
        "wdata\\link_on.bmp",
        "wdata\\target.url",
        rect(ExitX, ExitY, ExitW, ExitH),
        rect(ExitX, ExitY, ExitW, ExitH),
        rect(ExitWaitX, ExitWaitY, 1, 1),
        "wdata\\exit.tga",
        "wdata\\exit_on.tga",
        "wdata\\wait.png",
        "400 320",
        std::to_string(seconds),
        "255 255 255",
        "FALSE",
    };
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

inline void WritePromoFolder(const fs::path& game, int seconds) {
    using namespace promo;
    const fs::path wdata = game / "wdata";
    fs::remove_all(wdata);
    WriteBytes(wdata / "back.png", PngBytes({800, 600, Background, Background}));
    WriteBytes(wdata / "link.bmp", BitmapBytes({2, 2, LinkNormal, LinkNormal}));
    WriteBytes(wdata / "link_on.bmp", BitmapBytes({2, 2, LinkHovered, LinkHovered}));
    WriteText(wdata / "target.url", "[InternetShortcut]\r\nURL=https://www.tortivane.example/\r\n");
    WriteBytes(wdata / "exit.tga", TargaBytes({2, 2, ExitNormal, ExitNormal}));
    WriteBytes(wdata / "exit_on.tga", TargaBytes({2, 2, ExitHovered, ExitHovered}));
    WriteBytes(wdata / "wait.png", PngBytes({2, 2, ExitWaiting, ExitWaiting}));
    WriteText(wdata / "config.ini", PromoConfigText(seconds));
}

}  // namespace tortivane::test
