#include "shell/formats/Inflate.h"

#include <libdeflate.h>
#include <zlib.h>

#include <climits>
#include <memory>

namespace tortivane {

namespace {

bool InflateWithZlib(std::span<const uint8_t> in, std::span<uint8_t> out) {
    if (in.size() > UINT_MAX || out.size() > UINT_MAX) return false;
    uint8_t emptyOut = 0;  // zlib refuses a null output pointer even for an empty result
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return false;
    stream.next_in = const_cast<Bytef*>(in.data());
    stream.avail_in = static_cast<uInt>(in.size());
    stream.next_out = out.empty() ? &emptyOut : out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = inflate(&stream, Z_FINISH);
    const bool exact = result == Z_STREAM_END && stream.total_out == out.size();
    inflateEnd(&stream);
    return exact;
}

struct TDecompressorDeleter {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

bool InflateWithLibdeflate(std::span<const uint8_t> in, std::span<uint8_t> out) {
    // One decompressor per thread: the loader thread and the main thread may both read.
    thread_local std::unique_ptr<libdeflate_decompressor, TDecompressorDeleter> decompressor(
        libdeflate_alloc_decompressor());
    if (!decompressor) return false;
    uint8_t emptyOut = 0;
    // A null actual-size pointer makes libdeflate fail on any size other than out.size().
    const libdeflate_result result = libdeflate_zlib_decompress(
        decompressor.get(), in.data(), in.size(), out.empty() ? &emptyOut : out.data(), out.size(), nullptr);
    return result == LIBDEFLATE_SUCCESS;
}

}  // namespace

bool InflateExact(std::span<const uint8_t> in, std::span<uint8_t> out, TInflater inflater) {
    return inflater == TInflater::Zlib ? InflateWithZlib(in, out) : InflateWithLibdeflate(in, out);
}

}  // namespace tortivane
