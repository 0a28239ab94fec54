/*
 * Checks the ASDb archive reader, TASDb, against bytes laid out by hand, so that a mistake shared
 * by reader and writer still shows, and then checks BuildArchive against that layout and against
 * the reader. The file is a 12-byte header, then records, each a 44-byte header with its
 * compressed stream, then a table of names and record offsets. The failure tests patch or cut a
 * good archive: damage inside a record must fail that record's read alone, while a broken file
 * header or table must keep the archive from opening.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "shell/formats/Archive.h"
#include "shell/formats/ArchiveWriter.h"
#include "shell/formats/Inflate.h"

namespace tortivane {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes ToBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Writes the least significant byte first whatever the host's byte order: 124 becomes 7C 00 00 00.
void AppendU32(Bytes& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void AppendHex(Bytes& out, const std::string& hex) {
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(uint8_t(std::stoul(hex.substr(i, 2), nullptr, 16)));
}
// Overwrites four bytes in place, so everything after them keeps its offset. Nothing checks the
// range; the caller has to stay inside the buffer.
void PutU32At(Bytes& bytes, size_t offset, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = uint8_t(v >> (8 * i));
}
uint32_t U32At(const Bytes& bytes, size_t offset) {
    // Each byte is widened to unsigned before the shift, since a byte of 0x80 or more, promoted to
    // int and shifted by 24, would reach the sign bit.
    return uint32_t(bytes[offset]) | uint32_t(bytes[offset + 1]) << 8 | uint32_t(bytes[offset + 2]) << 16 |
           uint32_t(bytes[offset + 3]) << 24;
}

// Two records written field by field: "Hello" (type 1, "hello" in a stored deflate block)
// and "blank" (type 3, empty), table at offset 124.
Bytes HandMadeArchive() {
    Bytes out = ToBytes("ASDb");
    AppendU32(out, 2);
    // The 12 bytes of file header and two records of 44 + 16 and 44 + 8 bytes put the table at
    // 124. A change in the first stream's length moves the second record's offset, 72, and the
    // table as well.
    AppendU32(out, 124);
    // Record at 12.
    AppendHex(out, "0100" "05000000" "10000000" "0000000000000000");
    AppendHex(out, "5d41402abc4b2a76b9719d911017c592" "0000" "0000000000000000");
    AppendHex(out, "7801" "010500faff" "68656c6c6f" "062c0215");
    // Record at 72.
    AppendHex(out, "0300" "00000000" "08000000" "0000000000000000");
    AppendHex(out, "d41d8cd98f00b204e9800998ecf8427e" "0000" "0000000000000000");
    AppendHex(out, "789c030000000001");
    // Table at 124.
    AppendU32(out, 5);
    AppendHex(out, "48656c6c6f");
    AppendU32(out, 12);
    AppendU32(out, 5);
    AppendHex(out, "626c616e6b");
    AppendU32(out, 72);
    return out;
}

// mt19937 yields a fixed sequence for a given seed, so a test can call this again with the same
// arguments to get the expected bytes. Such data hardly compresses, which keeps the stored stream
// long.
Bytes Noise(size_t size, uint32_t seed) {
    std::mt19937 random(seed);
    Bytes out(size);
    for (uint8_t& b : out) b = uint8_t(random());
    return out;
}

// Returns the archive whether or not the bytes could be opened, so that tests of bad input can ask
// IsOpen themselves.
TASDb OpenBytes(Bytes bytes) {
    TASDb archive;
    archive.OpenFromMemory(std::move(bytes));
    return archive;
}

TEST(ArchiveTest, ReadsHandMadeLayout) {
    TASDb archive = OpenBytes(HandMadeArchive());
    ASSERT_TRUE(archive.IsOpen());
    ASSERT_EQ(archive.RecordCount(), 2);
    EXPECT_EQ(archive.Record(0).name, "Hello");
    EXPECT_EQ(archive.Record(0).type, RecordTypeImage);
    EXPECT_EQ(archive.Record(0).offset, 12u);
    EXPECT_EQ(archive.Record(0).unpackedSize, 5u);
    EXPECT_EQ(archive.Record(0).storedSize, 16u);
    EXPECT_EQ(archive.Record(1).type, RecordTypeFont);

    Bytes data;
    ASSERT_TRUE(archive.ReadRecord("hello", data));
    EXPECT_EQ(data, ToBytes("hello"));
    // The buffer still holds "hello" from the read above, and reading an empty record has to clear
    // it.
    ASSERT_TRUE(archive.ReadRecordAt(1, data));
    EXPECT_TRUE(data.empty());
}

// The compressed streams aren't compared with the hand-made ones, because a deflate encoder is
// free to choose its blocks. Stored sizes are read back from the built file instead, and the later
// offsets follow from them.
TEST(ArchiveTest, WriterProducesTheSameLayout) {
    const Bytes built = BuildArchive({{"Hello", RecordTypeImage, ToBytes("hello")}, {"blank", RecordTypeFont, {}}});
    ASSERT_GE(built.size(), 12u + 2 * RecordHeaderSize);
    EXPECT_EQ(Bytes(built.begin(), built.begin() + 4), ToBytes("ASDb"));
    EXPECT_EQ(U32At(built, 4), 2u);
    const uint32_t table = U32At(built, 8);
    // Header fields of the first record: type, sizes, zero stamp, digest, not secured, zero IV.
    EXPECT_EQ(built[12], 1);
    EXPECT_EQ(built[13], 0);
    EXPECT_EQ(U32At(built, 14), 5u);
    const uint32_t stored = U32At(built, 18);
    EXPECT_EQ(Bytes(built.begin() + 22, built.begin() + 30), Bytes(8, 0));
    Bytes digest;
    AppendHex(digest, "5d41402abc4b2a76b9719d911017c592");
    EXPECT_EQ(Bytes(built.begin() + 30, built.begin() + 46), digest);
    EXPECT_EQ(Bytes(built.begin() + 46, built.begin() + 56), Bytes(10, 0));
    // The second record follows the first; the table comes last and fills the file.
    const uint32_t second = 12 + RecordHeaderSize + stored;
    EXPECT_EQ(built[second], 3);
    // The stored size sits 6 bytes into a record header, after the two-byte type and the four-byte
    // unpacked size.
    EXPECT_EQ(table, second + RecordHeaderSize + U32At(built, second + 6));
    Bytes expectedTable;
    AppendU32(expectedTable, 5);
    AppendHex(expectedTable, "48656c6c6f");
    AppendU32(expectedTable, 12);
    AppendU32(expectedTable, 5);
    AppendHex(expectedTable, "626c616e6b");
    AppendU32(expectedTable, second);
    EXPECT_EQ(Bytes(built.begin() + table, built.end()), expectedTable);
}

TEST(ArchiveTest, RoundTripsThroughAFile) {
    // The data ranges from nothing at all through short text to noise longer than the 65535 bytes
    // one stored deflate block can hold, and zeros that shrink to a small fraction. Type 7 is
    // neither image nor font and has to come back unchanged.
    const std::vector<TArchiveEntry> entries = {
        {"empty", 7, {}},
        {"text", RecordTypeImage, ToBytes("a confectionery town")},
        {"noise", RecordTypeFont, Noise(70000, 1)},
        {"zeros", RecordTypeImage, Bytes(300000, 0)},
    };
    const Bytes built = BuildArchive(entries);
    EXPECT_EQ(BuildArchive(entries), built) << "the writer must be deterministic";

    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("tortivane_archive_test_" + std::to_string(std::random_device()()) + ".fgg");
    ASSERT_TRUE(WriteFileBytes(path.string(), built));
    Bytes reread;
    ASSERT_TRUE(ReadFileBytes(path.string(), reread));
    EXPECT_EQ(reread, built);

    TASDb archive;
    archive.SetFileName(path.string());
    ASSERT_TRUE(archive.Open());
    ASSERT_EQ(archive.RecordCount(), static_cast<int>(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(entries[i].name);
        EXPECT_EQ(archive.Record(int(i)).name, entries[i].name);
        EXPECT_EQ(archive.Record(int(i)).type, entries[i].type);
        EXPECT_EQ(archive.Record(int(i)).unpackedSize, entries[i].data.size());
        Bytes data;
        ASSERT_TRUE(archive.ReadRecordAt(int(i), data));
        EXPECT_EQ(data, entries[i].data);
    }
    std::filesystem::remove(path);

    // The same object was opened successfully above, so a failed Open also has to leave it closed
    // rather than holding on to the former records.
    archive.SetFileName(path.string());
    EXPECT_FALSE(archive.Open()) << "a missing file";
    EXPECT_FALSE(archive.IsOpen());
}

TEST(ArchiveTest, LookupIgnoresCaseAndTheFirstMatchWins) {
    const TASDb archive = OpenBytes(BuildArchive({{"Cursor", RecordTypeImage, ToBytes("first")},
                                                  {"panel", RecordTypeImage, ToBytes("panel")},
                                                  {"CURSOR", RecordTypeImage, ToBytes("second")}}));
    EXPECT_EQ(archive.FindRecord("cursor"), 0);
    EXPECT_EQ(archive.FindRecord("PANEL"), 1);
    // A shorter or longer name that merely shares its beginning with a record isn't a match.
    EXPECT_EQ(archive.FindRecord("curso"), -1);
    EXPECT_EQ(archive.FindRecord("cursors"), -1);
    Bytes data;
    ASSERT_TRUE(archive.ReadRecord("cUrSoR", data));
    EXPECT_EQ(data, ToBytes("first"));
    EXPECT_FALSE(archive.ReadRecord("missing", data));
    EXPECT_FALSE(archive.ReadRecordAt(3, data));
    EXPECT_FALSE(archive.ReadRecordAt(-1, data));
}

TEST(ArchiveTest, EmptyArchiveOpens) {
    const Bytes built = BuildArchive({});
    Bytes expected = ToBytes("ASDb");
    AppendU32(expected, 0);
    // With no records the table is empty and its offset, 12, equals the file size, which the
    // reader has to accept.
    AppendU32(expected, 12);
    EXPECT_EQ(built, expected);
    TASDb archive = OpenBytes(built);
    EXPECT_TRUE(archive.IsOpen());
    EXPECT_EQ(archive.RecordCount(), 0);
}

// Damage to a record fails that record only; the others stay readable.
TEST(ArchiveTest, DamagedRecordsFailToRead) {
    const Bytes good = BuildArchive({{"a", RecordTypeImage, Noise(2000, 2)}, {"b", RecordTypeImage, ToBytes("fine")}});
    const uint32_t stored = U32At(good, 18);
    struct Case {
        const char* what;
        void (*damage)(Bytes&, uint32_t stored);
    };
    // The offsets belong to the first record, which starts at 12: unpacked size at 14, stored size
    // at 18, digest at 30, stream at 56.
    const Case cases[] = {
        {"unpacked size one larger: inflates short", [](Bytes& b, uint32_t) { PutU32At(b, 14, 2001); }},
        {"unpacked size one smaller: stream holds more", [](Bytes& b, uint32_t) { PutU32At(b, 14, 1999); }},
        {"absurd unpacked size", [](Bytes& b, uint32_t) { PutU32At(b, 14, 0xFFFFFFFFu); }},
        {"digest mismatch", [](Bytes& b, uint32_t) { b[30] ^= 1; }},
        {"corrupt stream", [](Bytes& b, uint32_t s) { b[56 + s / 2] ^= 0x55; }},
        {"stream cut short", [](Bytes& b, uint32_t s) { PutU32At(b, 18, s - 5); }},
        {"stored size past the end of the file", [](Bytes& b, uint32_t) { PutU32At(b, 18, uint32_t(b.size())); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bytes = good;
        c.damage(bytes, stored);
        const TASDb archive = OpenBytes(bytes);
        ASSERT_TRUE(archive.IsOpen());
        // Old content in the buffer shows whether a failed read clears it.
        Bytes data = ToBytes("stale");
        EXPECT_FALSE(archive.ReadRecord("a", data));
        EXPECT_TRUE(data.empty());
        EXPECT_TRUE(archive.ReadRecord("b", data));
        EXPECT_EQ(data, ToBytes("fine"));
    }
}

TEST(ArchiveTest, RecordOutsideTheFileFailsToRead) {
    Bytes bytes = HandMadeArchive();
    PutU32At(bytes, 124 + 9, 120);  // first record's header would run past the table
    // Adding the 44-byte record header to this offset in 32 bits would wrap round to 28 and seem
    // to lie inside the file.
    PutU32At(bytes, 124 + 22, 0xFFFFFFF0u);
    const TASDb archive = OpenBytes(bytes);
    ASSERT_TRUE(archive.IsOpen());
    // A record whose header lies outside the file is still listed, here with type 0; it's the read
    // that fails.
    EXPECT_EQ(archive.Record(1).type, 0);
    Bytes data;
    EXPECT_FALSE(archive.ReadRecordAt(0, data));
    EXPECT_FALSE(archive.ReadRecordAt(1, data));
}

TEST(ArchiveTest, UnreadableHeaderOrTableFailsToOpen) {
    const Bytes good = HandMadeArchive();
    // Every truncation cuts the header or the table, which sits at the end.
    for (size_t size = 0; size < good.size(); ++size) {
        TASDb archive = OpenBytes(Bytes(good.begin(), good.begin() + size));
        EXPECT_FALSE(archive.IsOpen()) << "truncated to " << size;
        EXPECT_EQ(archive.RecordCount(), 0);
    }
    struct Case {
        const char* what;
        size_t offset;
        uint32_t value;
    };
    // The two table entries take 13 bytes each, so the second starts at 124 + 13 and the file ends
    // at 150. A count of 3 would need an entry where no bytes are left.
    const Case cases[] = {
        {"table offset past the end", 8, 10000},
        {"count the table cannot hold", 4, 3},
        {"absurd count", 4, 0xFFFFFFFFu},
        {"name length past the end", 124, 60},
        {"absurd name length", 124 + 13, 0xFFFFFFFFu},
    };
    for (const Case& c : cases) {
        Bytes bytes = good;
        PutU32At(bytes, c.offset, c.value);
        EXPECT_FALSE(OpenBytes(bytes).IsOpen()) << c.what;
    }
    EXPECT_TRUE(OpenBytes(good).IsOpen());
}

// Both inflaters are linked; whichever the reader uses must give the same verdicts.
TEST(ArchiveTest, InflatersRequireTheExactSize) {
    const Bytes built = BuildArchive({{"n", RecordTypeImage, Noise(5000, 3)}, {"e", RecordTypeImage, {}}});
    const std::span<const uint8_t> file(built);
    const std::span<const uint8_t> noise = file.subspan(12 + RecordHeaderSize, U32At(built, 18));
    const size_t emptyAt = 12 + RecordHeaderSize + noise.size();
    const std::span<const uint8_t> empty = file.subspan(emptyAt + RecordHeaderSize, U32At(built, emptyAt + 6));
    for (const TInflater inflater : {TInflater::Zlib, TInflater::Libdeflate}) {
        SCOPED_TRACE(inflater == TInflater::Zlib ? "zlib" : "libdeflate");
        Bytes out(5000);
        EXPECT_TRUE(InflateExact(noise, out, inflater));
        EXPECT_EQ(out, Noise(5000, 3));
        // The size of the output is the length demanded of the stream: with 5000 bytes packed,
        // room for 5001 or 4999 has to fail, not give a short or cut result.
        out.resize(5001);
        EXPECT_FALSE(InflateExact(noise, out, inflater));
        out.resize(4999);
        EXPECT_FALSE(InflateExact(noise, out, inflater));
        out.resize(5000);
        EXPECT_FALSE(InflateExact(noise.first(noise.size() - 1), out, inflater)) << "adler-32 cut off";
        Bytes none;
        // An empty record still has a stream to decode; it fits an output of no bytes and has to
        // fail for an output of one.
        EXPECT_TRUE(InflateExact(empty, none, inflater));
        Bytes one(1);
        EXPECT_FALSE(InflateExact(empty, one, inflater));
    }
}

}  // namespace
}  // namespace tortivane
