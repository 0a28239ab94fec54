// TASDb: the read side of an archive file (header, record table, zlib records checked by MD5).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tortivane {

enum : uint16_t { RecordTypeImage = 1, RecordTypeFont = 3 };

struct TRecordInfo {
    std::string name;
    uint32_t offset = 0;
    // Read from the record header when the table is read; 0 when it cannot be read.
    uint16_t type = 0;
    uint32_t unpackedSize = 0;
    uint32_t storedSize = 0;
};

constexpr size_t ArchiveHeaderSize = 12;
constexpr size_t RecordHeaderSize = 44;

class TASDb {
public:
    // Points the component at a file (resolved through the game's path resolver by the caller).
    void SetFileName(const std::string& path) { fileName_ = path; opened_ = false; records_.clear(); }
    const std::string& FileName() const { return fileName_; }

    // Reads the header and the record table. False when the file is missing or they cannot be read.
    bool Open();
    // Parses an archive held in memory (used by Open, the tools and the fuzz target).
    bool OpenFromMemory(std::vector<uint8_t> bytes);
    bool IsOpen() const { return opened_; }

    int RecordCount() const { return static_cast<int>(records_.size()); }
    const TRecordInfo& Record(int index) const { return records_[index]; }
    // First record whose name equals `name` ignoring letter case, or -1.
    int FindRecord(const std::string& name) const;

    // Inflates a record into `out`; true only when it inflates to exactly the unpacked
    // size and its MD5 digest matches.
    bool ReadRecord(const std::string& name, std::vector<uint8_t>& out) const;
    bool ReadRecordAt(int index, std::vector<uint8_t>& out) const;

private:
    std::string fileName_;
    std::vector<uint8_t> bytes_;
    std::vector<TRecordInfo> records_;
    bool opened_ = false;
};

}  // namespace tortivane
