// Bounds-checked little-endian reads from a byte span. Every read either succeeds whole
// or fails without moving, so a damaged file can never be read past its end.
#pragma once

#include <cstdint>
#include <span>

namespace tortivane {

class TByteReader {
public:
    explicit TByteReader(std::span<const uint8_t> data, size_t position = 0)
        : data_(data), position_(position <= data.size() ? position : data.size()) {}

    size_t Position() const { return position_; }
    size_t Remaining() const { return data_.size() - position_; }

    bool Skip(size_t count) {
        if (count > Remaining()) return false;
        position_ += count;
        return true;
    }
    bool Bytes(size_t count, std::span<const uint8_t>& out) {
        if (count > Remaining()) return false;
        out = data_.subspan(position_, count);
        position_ += count;
        return true;
    }
    bool U8(uint8_t& value) { return ReadLe(value); }
    bool U16(uint16_t& value) { return ReadLe(value); }
    bool U32(uint32_t& value) { return ReadLe(value); }
    bool I32(int32_t& value) {
        uint32_t raw = 0;
        if (!ReadLe(raw)) return false;
        value = static_cast<int32_t>(raw);
        return true;
    }

private:
    template <typename T>
    bool ReadLe(T& value) {
        if (sizeof(T) > Remaining()) return false;
        T result = 0;
        for (size_t i = 0; i < sizeof(T); ++i) result |= static_cast<T>(T(data_[position_ + i]) << (8 * i));
        value = result;
        position_ += sizeof(T);
        return true;
    }

    std::span<const uint8_t> data_;
    size_t position_;
};

// Reads a little-endian u32 at a known-valid offset.
inline uint32_t LoadLe32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

}  // namespace tortivane
