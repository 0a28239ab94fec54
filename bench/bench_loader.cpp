// Archive loading speed: raw inflate + MD5 of every image record (zlib and libdeflate),
// against the game's real load path (open, read, decode). Prints MB of unpacked image
// data per second, medians over several repetitions.
//
//   bench_loader [ARCHIVE ...]   default: the built game folder's data.fgg and gdata.fgg;
//                                a synthetic archive when none of them exists.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "shell/formats/Archive.h"
#include "shell/formats/ArchiveWriter.h"
#include "shell/formats/ImageRecord.h"
#include "shell/formats/Inflate.h"
#include "shell/formats/Md5.h"
#include "shell/platform/Images.h"

namespace tortivane {
namespace {

// An odd count gives a true median: of 7 sorted times, index 7 / 2 = 3 has three on either side.
// An even count would pick the upper of the two middle ones.
constexpr int Repetitions = 7;

// The same archive in two forms: the raw runs work on bytes in memory, while the loader runs go
// back to path when there is one.
struct TSource {
    std::string label;
    std::string path;  // empty for the synthetic archive
    std::vector<uint8_t> bytes;
};

// Calls run eight times, one warm-up and seven timed, so a callback must be repeatable and must
// build inside itself whatever each run should pay for.
double MedianSeconds(const std::function<void()>& run) {
    std::vector<double> times;
    run();  // warm-up: page in the file, fill the caches
    for (int i = 0; i < Repetitions; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Pictures much like the content builder's: smooth shapes, flat areas, some noise.
std::vector<uint8_t> SyntheticArchive() {
    // The fixed seed makes the synthetic archive's pixels the same on every run, so timings can be
    // compared.
    std::mt19937 random(7);
    std::vector<TArchiveEntry> entries;
    // A8R8G8B8 stands twice, so it gets 16 of the 48 pictures and each other format gets 8.
    const TPixelFormat formats[] = {TPixelFormat::A8R8G8B8, TPixelFormat::A8R8G8B8, TPixelFormat::X8R8G8B8,
                                    TPixelFormat::A4R4G4B4, TPixelFormat::R5G6B5, TPixelFormat::A8};
    for (int n = 0; n < 48; ++n) {
        // Sides are 128, 256 or 512, and all nine pairs occur. For n = 5 the width is 128 << 2 =
        // 512 and the height 128 << 1 = 256.
        const int width = 128 << (n % 3), height = 128 << ((n / 3) % 3);
        TImageHeader header;
        header.format = formats[n % 6];
        header.textureWidth = width;
        header.textureHeight = height;
        std::vector<uint32_t> pixels(size_t(width) * size_t(height));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const int dx = x - width / 2, dy = y - height / 2;
                // A circle of a fifth of the area as squared radius. At 128 x 128 the radius is
                // about 57 and fits; at 512 x 128 it is about 114, so top and bottom cut it off.
                const bool inside = dx * dx + dy * dy < (width * height) / 5;
                const uint32_t grain = random() & 7;
                // The grain changes only the low three bits of red, so red stays within 255 and
                // cannot spill into alpha; blue runs from 0x60 to 0x67. Outside the circle the
                // pixel is 0, which gives the long flat runs.
                pixels[size_t(y) * width + x] = inside ? (0xFF000000u | uint32_t((x * 255 / width) ^ grain) << 16 |
                                                          uint32_t(y * 255 / height) << 8 | (0x60 + grain))
                                                       : 0;
            }
        }
        entries.push_back({"image" + std::to_string(n), RecordTypeImage, EncodeImageRecord(header, {pixels})});
    }
    return BuildArchive(entries);
}

std::vector<TSource> LoadSources(int argc, char** argv) {
    std::vector<std::string> paths(argv + 1, argv + argc);
    if (paths.empty()) {
        paths = {std::string(TORT_GAMEDIR) + "/data/data.fgg", std::string(TORT_GAMEDIR) + "/data/gdata.fgg"};
    }
    std::vector<TSource> sources;
    for (const std::string& path : paths) {
        TSource source{std::filesystem::path(path).filename().string(), path, {}};
        // An unreadable path is reported and left out, and the others are still measured.
        if (ReadFileBytes(path, source.bytes)) {
            sources.push_back(std::move(source));
        } else {
            std::printf("(skipping %s: cannot read it)\n", path.c_str());
        }
    }
    // This also applies when archives were named on the command line but none could be read.
    if (sources.empty()) {
        std::printf("(no archive found: using a synthetic one)\n");
        sources.push_back({"synthetic", "", SyntheticArchive()});
    }
    return sources;
}

// A source with a path is opened by file name, so file access counts in the loader times; the
// synthetic one can only be opened from its bytes.
bool OpenSource(const TSource& source, TASDb& archive) {
    if (source.path.empty()) return archive.OpenFromMemory(source.bytes);
    archive.SetFileName(source.path);
    return archive.Open();
}

// The ratio is baseline over seconds, so above 1 means faster than raw: 0.20 s against a baseline
// of 0.25 s prints x1.25. A baseline of 0 leaves the ratio out.
void PrintRate(const char* what, double megabytes, double seconds, double baseline) {
    std::printf("  %-44s %8.1f MB/s  %8.2f ms", what, megabytes / seconds, seconds * 1000.0);
    if (baseline > 0) std::printf("  x%.2f of raw", baseline / seconds);
    std::printf("\n");
}

// Takes the record list from an in-memory archive, times each stage over the same image records,
// and prints only after all timing is done.
void BenchSource(const TSource& source) {
    TASDb archive;
    if (!archive.OpenFromMemory(source.bytes)) {
        std::printf("%s: cannot open\n", source.label.c_str());
        return;
    }
    std::vector<int> images;
    uint64_t unpacked = 0, stored = 0;
    for (int i = 0; i < archive.RecordCount(); ++i) {
        if (archive.Record(i).type != RecordTypeImage) continue;
        images.push_back(i);
        unpacked += archive.Record(i).unpackedSize;
        stored += archive.Record(i).storedSize;
    }
    if (images.empty()) {
        std::printf("%s: no image records\n", source.label.c_str());
        return;
    }
    const double megabytes = double(unpacked) / 1e6;
    std::printf("%s: %zu image records, %.1f MB unpacked, %.1f MB stored\n", source.label.c_str(), images.size(),
                megabytes, double(stored) / 1e6);

    // Shared by the raw and inflate-only runs. Shrinking a vector keeps its capacity, so after the
    // warm-up the timed runs need no new allocation.
    std::vector<uint8_t> buffer;
    // Once false it stays false, and it leads to the warning at the end. The inflate-only runs do
    // not feed it, as the raw runs already check the same data.
    bool allGood = true;
    const auto raw = [&](TInflater inflater) {
        for (const int i : images) {
            const TRecordInfo& info = archive.Record(i);
            // info.offset is where the record's header starts in the archive; the packed data
            // follows it and is storedSize bytes long.
            const std::span<const uint8_t> data(source.bytes.data() + info.offset + RecordHeaderSize, info.storedSize);
            buffer.resize(info.unpackedSize);
            // A failed inflate gives an empty digest, which the next line tests before reading it.
            // Both calls come before the allGood test, so one bad record does not shorten the work
            // being timed.
            const auto digest = InflateExact(data, buffer, inflater) ? Md5(buffer) : std::nullopt;
            // The expected MD5 is the 16 bytes at position 18 of the record's header, and it
            // covers the unpacked data.
            allGood = allGood && digest && std::memcmp(digest->data(), source.bytes.data() + info.offset + 18, 16) == 0;
        }
    };
    const double zlibTime = MedianSeconds([&] { raw(TInflater::Zlib); });
    const double libdeflateTime = MedianSeconds([&] { raw(TInflater::Libdeflate); });
    // The gap between these times and the raw ones is the cost of MD5.
    const double inflateOnlyZlib = MedianSeconds([&] {
        for (const int i : images) {
            const TRecordInfo& info = archive.Record(i);
            buffer.resize(info.unpackedSize);
            InflateExact({source.bytes.data() + info.offset + RecordHeaderSize, info.storedSize}, buffer, TInflater::Zlib);
        }
    });
    const double inflateOnlyLibdeflate = MedianSeconds([&] {
        for (const int i : images) {
            const TRecordInfo& info = archive.Record(i);
            buffer.resize(info.unpackedSize);
            InflateExact({source.bytes.data() + info.offset + RecordHeaderSize, info.storedSize}, buffer,
                         TInflater::Libdeflate);
        }
    });
    // The baseline uses the inflater the reader itself uses, so the loader's ratios show its own
    // overhead and not a difference between libraries.
    const double rawTime = DefaultInflater == TInflater::Zlib ? zlibTime : libdeflateTime;

    // The records are unpacked once, outside the timing, so that the decode runs measure decoding
    // alone.
    std::vector<std::vector<uint8_t>> records(images.size());
    for (size_t n = 0; n < images.size(); ++n) archive.ReadRecordAt(images[n], records[n]);
    // Sizes count 32-bit pixels, not bytes; the memory run below allocates vectors of the same
    // element type.
    std::vector<size_t> decodedSizes;
    for (const std::vector<uint8_t>& record : records) {
        TImageData image;
        if (DecodeImageRecord(record, image)) {
            for (const auto& texture : image.textures) decodedSizes.push_back(texture.size());
        }
    }
    // Baseline for the loader: the decoded pictures need this much fresh memory, and on some
    // machines (virtual ones especially) first-touch page faults cost more than decoding.
    const double freshMemoryTime = MedianSeconds([&] {
        // All the vectors live until the run ends, so none can reuse another's freed memory, and
        // filling them with zeros touches every page.
        std::vector<std::vector<uint32_t>> textures;
        textures.reserve(decodedSizes.size());
        for (const size_t size : decodedSizes) textures.emplace_back(size);
    });
    const double decodeTime = MedianSeconds([&] {
        for (const std::vector<uint8_t>& record : records) {
            TImageData image;
            // The call stands before allGood: the other way round, one failure would skip all
            // later decoding and make the time look too good. The runs below keep the same order.
            allGood = DecodeImageRecord(record, image) && allGood;
        }
    });

    // A new reader in each run puts opening the archive into the time as well.
    const double loaderTime = MedianSeconds([&] {
        TASDb reader;
        allGood = OpenSource(source, reader) && allGood;
        std::vector<uint8_t> bytes;
        for (const int i : images) {
            TImageData image;
            allGood = reader.ReadRecordAt(i, bytes) && DecodeImageRecord(bytes, image) && allGood;
        }
    });
    // The loader run without decoding, so the difference between the two is the cost of decoding,
    // including its memory.
    const double readTime = MedianSeconds([&] {
        TASDb reader;
        allGood = OpenSource(source, reader) && allGood;
        std::vector<uint8_t> bytes;
        for (const int i : images) allGood = reader.ReadRecordAt(i, bytes) && allGood;
    });
    const double collectionTime = MedianSeconds([&] {
        TASDb reader;
        TAsphyreImages collection;
        allGood = OpenSource(source, reader) && collection.LoadFromArchive(reader) && allGood;
    });

    // Every row divides the same unpacked megabytes by its time, so the rates compare directly,
    // even for the row that only allocates memory.
    PrintRate("raw inflate + MD5, zlib", megabytes, zlibTime, 0);
    PrintRate("raw inflate + MD5, libdeflate", megabytes, libdeflateTime, 0);
    PrintRate("inflate only, zlib", megabytes, inflateOnlyZlib, 0);
    PrintRate("inflate only, libdeflate", megabytes, inflateOnlyLibdeflate, 0);
    PrintRate("decode only (widen pixels)", megabytes, decodeTime, 0);
    PrintRate("fresh memory for the decoded pictures", megabytes, freshMemoryTime, 0);
    PrintRate("loader: open + read (no decode)", megabytes, readTime, rawTime);
    PrintRate("loader: open + read + decode", megabytes, loaderTime, rawTime);
    PrintRate("loader: image collection LoadFromArchive", megabytes, collectionTime, rawTime);
    std::printf("  reader uses %s; libdeflate/zlib speed-up x%.2f (inflate + MD5)\n",
                DefaultInflater == TInflater::Zlib ? "zlib" : "libdeflate", zlibTime / libdeflateTime);
    if (!allGood) std::printf("  WARNING: some records failed to read or decode\n");
}

}  // namespace
}  // namespace tortivane

// Skipped or damaged archives show only in the printed text; the exit code is 0 for them too.
int main(int argc, char** argv) {
    for (const tortivane::TSource& source : tortivane::LoadSources(argc, argv)) tortivane::BenchSource(source);
    return 0;
}
