// Inflating archive records (zlib streams) into a buffer of a known size.
#pragma once

#include <cstdint>
#include <span>

namespace tortivane {

enum class TInflater { Zlib, Libdeflate };

// The inflater the archive reader uses; bench_loader measures both.
constexpr TInflater DefaultInflater = TInflater::Libdeflate;

// Inflates the zlib stream `in` into `out`. True only when the stream is intact and yields
// exactly out.size() bytes: a shorter, longer or damaged stream fails. Bytes after the end
// of the stream are ignored.
bool InflateExact(std::span<const uint8_t> in, std::span<uint8_t> out, TInflater inflater = DefaultInflater);

// Deflate cannot expand data by more than about 1032:1, so a record that claims more
// is damaged; this keeps a corrupt size field from allocating gigabytes.
constexpr uint64_t MaxInflatedSize(uint64_t storedSize) { return storedSize * 1032 + 1024; }

}  // namespace tortivane
