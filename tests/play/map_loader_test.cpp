// The .map reader against its writer and against hand-made bytes: empty and negative
// string lengths, trimming, and every way a file can be damaged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "play/MapLoader.h"
#include "play/MapWriter.h"
#include "shell/formats/ArchiveWriter.h"
#include "shell/util/PathResolver.h"

namespace tortivane {
namespace {

namespace fs = std::filesystem;

// Little-endian bytes written by hand, independent of the writer.
struct TBytes {
    std::vector<uint8_t> data;
    // Returns the object itself so that fields can be chained in file order.
    TBytes& Int(int32_t value) {
        // The value is made unsigned before shifting, so negative numbers give their two's
        // complement bytes: 258 becomes 02 01 00 00 and -1 becomes FF FF FF FF.
        for (int i = 0; i < 4; ++i) data.push_back(uint8_t(uint32_t(value) >> (8 * i)));
        return *this;
    }
    TBytes& Text(const std::string& text) {
        // A text is its length in four bytes followed by the bare characters, with no closing
        // zero; an empty text is just four zero bytes.
        Int(int32_t(text.size()));
        data.insert(data.end(), text.begin(), text.end());
        return *this;
    }
    // A header with `objects` objects and element count 3.
    TBytes& Header(int32_t objects) { return Text("back").Int(1).Int(2).Int(3).Int(3).Int(objects); }
    // The six numbers of an object: x, y, z, kind, copies and reserved. Five texts must follow:
    // image, Russian name, English name, Russian plural, English plural.
    TBytes& Fields(int32_t kind, int32_t copies) { return Int(10).Int(20).Int(30).Int(kind).Int(copies).Int(-7); }
};

// The numbers differ from one another, so fields swapped between writer and reader would show; the
// negative y covers the sign.
TObjectInfo Object(const std::string& english, int32_t kind, int32_t copies) {
    TObjectInfo object;
    object.x = 12;
    object.y = -5;
    object.z = 40;
    object.kind = kind;
    object.copies = copies;
    object.reserved = 99;
    object.image = "img_" + english;
    object.russianName = "\xDF\xE1\xEB\xEE\xEA\xEE";  // Яблоко in Windows-1251
    object.englishName = english;
    // The digit in front belongs to the stored text, and the loader must hand it on: the find list
    // chooses the Russian number word by it.
    object.russianPlural = "1\xFF\xE1\xEB\xEE\xEA\xE0";
    object.englishPlural = english + "s";
    return object;
}

TEST(MapLoader, WhatTheWriterWritesReadsBackUnchanged) {
    const TMapInfo info{"level8_back", 0, 0, 0, 10};
    std::vector<TObjectInfo> objects = {Object("Apple", 1, 2), Object("Apple", 1, 2), Object("Vase", 3, 1),
                                        Object("Ticket", 5, 1)};
    // The longest text that is allowed; one byte more is refused by both reader and writer.
    objects.back().image = std::string(MaxMapString, 'x');
    TMapLoader map;
    ASSERT_TRUE(map.LoadFromMemory(EncodeMapFile(info, objects))) << map.Error();
    EXPECT_EQ(map.info, info);
    EXPECT_EQ(map.objects, objects);
}

TEST(MapLoader, EmptyAndNegativeLengthsReadAsEmptyAndTakeOnlyTheirLength) {
    TBytes bytes;
    bytes.Header(1).Fields(1, 2);
    // The smallest 32-bit value is written as a difference because its digits alone do not fit an
    // int. "Cup" stands between bad lengths: it lands in the fourth text only if each length
    // before it took exactly four bytes.
    bytes.Int(0).Int(-1).Int(-2147483647 - 1).Text("Cup").Int(-40);
    TMapLoader map;
    ASSERT_TRUE(map.LoadFromMemory(bytes.data)) << map.Error();
    ASSERT_EQ(map.objects.size(), 1u);
    const TObjectInfo& object = map.objects[0];
    EXPECT_EQ(object.image, "");
    EXPECT_EQ(object.russianName, "");
    EXPECT_EQ(object.englishName, "");
    EXPECT_EQ(object.russianPlural, "Cup");
    EXPECT_EQ(object.englishPlural, "");
    EXPECT_EQ(object.copies, 2);
    EXPECT_EQ(object.reserved, -7);
}

TEST(MapLoader, NamesLoseTheirSpacesButTheImageNameKeepsThem) {
    TBytes bytes;
    bytes.Header(1).Fields(1, 1);
    // Spaces sit at the front, at the end or on both sides, so trimming one side alone would fail.
    bytes.Text(" cup one ").Text("  Chashka ").Text(" Cup  ").Text(" 2chashki").Text("cups   ");
    TMapLoader map;
    ASSERT_TRUE(map.LoadFromMemory(bytes.data)) << map.Error();
    const TObjectInfo& object = map.objects.at(0);
    EXPECT_EQ(object.image, " cup one ");
    EXPECT_EQ(object.russianName, "Chashka");
    EXPECT_EQ(object.englishName, "Cup");
    EXPECT_EQ(object.russianPlural, "2chashki");
    EXPECT_EQ(object.englishPlural, "cups");
}

TEST(MapLoader, TextEndsAtTheFirstZeroByteButTheWholeLengthIsTaken) {
    TBytes bytes;
    bytes.Header(1).Fields(4, 0);
    // The lengths are given because a string made from a plain literal would stop at the zero
    // byte. A reader that moved on only as far as that zero would take the next length from the
    // leftover characters. " Jar " is cut first and trimmed afterwards.
    bytes.Text(std::string("jar\0lid", 7)).Text("").Text(std::string(" Jar \0x", 7)).Text("").Text("");
    TMapLoader map;
    ASSERT_TRUE(map.LoadFromMemory(bytes.data)) << map.Error();
    EXPECT_EQ(map.objects.at(0).image, "jar");
    EXPECT_EQ(map.objects.at(0).englishName, "Jar");
}

TEST(MapLoader, DamagedFilesFailAndLeaveTheLoaderEmpty) {
    // A sound file with one object, used below to cut at each length from 0 to one byte short.
    const std::vector<uint8_t> whole = EncodeMapFile({"back", 0, 0, 0, 1}, {Object("Apple", 1, 1)});
    struct TCase {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* error;
    };
    std::vector<TCase> cases = {
        {"negative element count", TBytes().Text("b").Int(0).Int(0).Int(0).Int(-1).Int(0).data,
         "file not loaded: negative count"},
        {"negative object count", TBytes().Text("b").Int(0).Int(0).Int(0).Int(1).Int(-3).data,
         "file not loaded: negative count"},
        {"negative copies", TBytes().Header(1).Fields(1, -1).Text("a").Text("").Text("A").Text("").Text("").data,
         "file not loaded: negative count"},
        {"text of 257 bytes", TBytes().Header(1).Fields(1, 1).Text(std::string(257, 'a')).data,
         "file not loaded: text longer than 256 bytes"},
        {"more objects than the file holds", TBytes().Header(2).Fields(1, 1).Text("a").Text("").Text("A").Text("").Text("").data,
         "file not loaded: cut short"},
        {"a huge object count", TBytes().Header(2147483647).data, "file not loaded: cut short"},
    };
    // Cut at every length short of the whole file.
    for (size_t length = 0; length < whole.size(); ++length)
        cases.push_back({"cut", std::vector<uint8_t>(whole.begin(), whole.begin() + long(length)), "file not loaded: cut short"});
    for (const TCase& c : cases) {
        // The cut cases share one name, so the byte count tells which of them failed.
        SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(c.bytes.size()) + " bytes");
        TMapLoader map;
        // A value planted beforehand shows that a failed load clears the loader and does not
        // merely leave it untouched.
        map.info.background = "stale";
        EXPECT_FALSE(map.LoadFromMemory(c.bytes));
        EXPECT_EQ(map.Error(), c.error);
        EXPECT_EQ(map.info, TMapInfo());
        EXPECT_TRUE(map.objects.empty());
    }
}

TEST(MapLoader, FilesAreFoundThroughTheGamePathsAndAMissingOneSaysSo) {
    test::TTempDir dir("map");
    fs::create_directories(dir.Path() / "data");
    ASSERT_TRUE(WriteFileBytes(dir / "data/level3.map", EncodeMapFile({"b", 0, 0, 0, 1}, {Object("Apple", 1, 1)})));
    // The game folder is shared by the whole program. It is set after the file is written, so a
    // failed write ends the test with nothing to undo.
    SetGameFolder(dir.Path().string());
    TMapLoader map;
    // The file was written as data/level3.map; the other case and the backslash are settled by the
    // path lookup.
    EXPECT_TRUE(map.LoadFromFile("Data\\LEVEL3.map")) << map.Error();
    EXPECT_EQ(map.objects.size(), 1u);
    // The same loader is used again, so the object from the first file must be gone after the
    // failure.
    EXPECT_FALSE(map.LoadFromFile("data\\level4.map"));
    EXPECT_EQ(map.Error(), "file not exists");
    EXPECT_TRUE(map.objects.empty());
    // Put back so that later tests do not look for files in this test's folder.
    SetGameFolder("");
}

TEST(MapWriter, RefusesWhatTheReaderWouldRefuse) {
    // The writer throws instead of returning bytes that could not be loaded again: a text one byte
    // too long, a negative element count, and an object with negative copies.
    EXPECT_THROW(EncodeMapFile({std::string(MaxMapString + 1, 'b'), 0, 0, 0, 0}, {}), std::invalid_argument);
    EXPECT_THROW(EncodeMapFile({"b", 0, 0, 0, -1}, {}), std::invalid_argument);
    EXPECT_THROW(EncodeMapFile({"b", 0, 0, 0, 1}, {Object("Apple", 1, -2)}), std::invalid_argument);
}

}  // namespace
}  // namespace tortivane
