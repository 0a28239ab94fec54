/*
 * Loads an archive into memory, indexes its records and unpacks them on request. Open reads the
 * file and hands the bytes to OpenFromMemory, which walks the record table and keeps an offset and
 * sizes for each entry. ReadRecordAt later cuts the stored data out of the same bytes, so they
 * must stay in place after the parse. Until a parse succeeds the archive counts as closed.
 */
#include "shell/formats/Archive.h"

#include <algorithm>
#include <cstring>

#include "shell/util/ByteReader.h"
#include "shell/util/FileBytes.h"
#include "shell/formats/Inflate.h"
#include "shell/formats/Md5.h"

namespace tortivane {

namespace {

constexpr size_t TableEntryMinSize = 8;  // name length + offset, empty name
// The digest follows the type (2 bytes), two sizes (4 each) and 8 further bytes: 2 + 8 + 8 = 18.
constexpr size_t DigestOffset = 18;

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

// Fills type and sizes from the record header when it lies inside the file.
void ReadRecordHeader(std::span<const uint8_t> file, TRecordInfo& info) {
    TByteReader reader(file, info.offset);
    // An entry whose header does not fit stays in the table with zero type and sizes; ReadRecordAt
    // rejects it later, since offset + 44 lies past the end.
    if (info.offset > file.size() || reader.Remaining() < RecordHeaderSize) return;
    reader.U16(info.type);
    reader.U32(info.unpackedSize);
    reader.U32(info.storedSize);
}

}  // namespace

bool TASDb::Open() {
    opened_ = false;
    records_.clear();
    std::vector<uint8_t> bytes;
    if (ReadWholeFile(fileName_, bytes) != TFileRead::Read) {
        bytes_.clear();
        return false;
    }
    return OpenFromMemory(std::move(bytes));
}

bool TASDb::OpenFromMemory(std::vector<uint8_t> bytes) {
    opened_ = false;
    records_.clear();
    bytes_ = std::move(bytes);
    const std::span<const uint8_t> file(bytes_);

    const auto fail = [this] {
        records_.clear();
        bytes_.clear();
        bytes_.shrink_to_fit();
        return false;
    };

    TByteReader header(file);
    uint32_t count = 0, tableOffset = 0;
    if (!header.Skip(4) || !header.U32(count) || !header.U32(tableOffset)) return fail();
    if (tableOffset > file.size()) return fail();
    // Every entry takes at least 8 bytes, so a count the table cannot hold is damage.
    if (count > (file.size() - tableOffset) / TableEntryMinSize) return fail();

    records_.reserve(count);
    TByteReader table(file, tableOffset);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t nameLength = 0;
        std::span<const uint8_t> name;
        TRecordInfo info;
        if (!table.U32(nameLength) || !table.Bytes(nameLength, name) || !table.U32(info.offset)) return fail();
        info.name.assign(reinterpret_cast<const char*>(name.data()), name.size());
        ReadRecordHeader(file, info);
        records_.push_back(std::move(info));
    }
    opened_ = true;
    return true;
}

int TASDb::FindRecord(const std::string& name) const {
    for (size_t i = 0; i < records_.size(); ++i) {
        if (EqualsIgnoringCase(records_[i].name, name)) return static_cast<int>(i);
    }
    return -1;
}

bool TASDb::ReadRecord(const std::string& name, std::vector<uint8_t>& out) const {
    // A name that is not found becomes index -1, which ReadRecordAt refuses after emptying out.
    return ReadRecordAt(FindRecord(name), out);
}

bool TASDb::ReadRecordAt(int index, std::vector<uint8_t>& out) const {
    if (index < 0 || index >= RecordCount()) {
        out.clear();
        return false;
    }
    const TRecordInfo& info = records_[index];
    const std::span<const uint8_t> file(bytes_);
    const size_t dataOffset = size_t(info.offset) + RecordHeaderSize;
    // The offset test comes first so that the subtraction cannot wrap below zero. The inflate
    // bound then refuses an impossible unpacked size before resize allocates it.
    if (dataOffset > file.size() || info.storedSize > file.size() - dataOffset ||
        info.unpackedSize > MaxInflatedSize(info.storedSize)) {
        out.clear();
        return false;
    }

    // No clear() first: a buffer reused across records then only zero-fills what it grows by.
    out.resize(info.unpackedSize);
    const std::span<const uint8_t> stored = file.subspan(dataOffset, info.storedSize);
    const auto digest = InflateExact(stored, out) ? Md5(out) : std::nullopt;
    if (!digest || std::memcmp(digest->data(), file.data() + info.offset + DigestOffset, digest->size()) != 0) {
        out.clear();
        return false;
    }
    return true;
}

}  // namespace tortivane
