// The one way the game reads a file: only a regular file of a sane size is read, and
// nothing in a file's place can make the game wait.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "shell/util/FileBytes.h"

namespace tortivane::test {
namespace {

TEST(ReadWholeFile, OnlyARegularFileOfASaneSizeIsRead) {
    TTempDir dir("filebytes");
    WriteText(dir / "file", std::string("a\0b", 3));
    WriteText(dir / "empty", "");
    WriteText(dir / "large", std::string(2048, 'x'));
    fs::create_directory(dir / "folder");
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0644), 0);
    fs::create_symlink(dir / "file", dir / "link");
    fs::create_symlink(dir / "folder", dir / "link-to-folder");

    struct TCase {
        const char* name;
        size_t limit;
        TFileRead result;
        size_t size;
    };
    const TCase cases[] = {
        {"file", MaxGameFileBytes, TFileRead::Read, 3},
        {"empty", MaxGameFileBytes, TFileRead::Read, 0},
        {"link", MaxGameFileBytes, TFileRead::Read, 3},
        {"large", 2048, TFileRead::Read, 2048},
        {"large", 2047, TFileRead::TooLarge, 0},
        {"missing", MaxGameFileBytes, TFileRead::Missing, 0},
        {"missing/below", MaxGameFileBytes, TFileRead::Missing, 0},
        {"file/below", MaxGameFileBytes, TFileRead::Missing, 0},
        {"folder", MaxGameFileBytes, TFileRead::NotAFile, 0},
        {"link-to-folder", MaxGameFileBytes, TFileRead::NotAFile, 0},
        {"pipe", MaxGameFileBytes, TFileRead::NotAFile, 0},  // no writer: a blocking open would wait for ever
    };
    for (const TCase& c : cases) {
        std::vector<uint8_t> bytes{1, 2, 3, 4, 5};
        EXPECT_EQ(ReadWholeFile(dir / c.name, bytes, c.limit), c.result) << c.name;
        EXPECT_EQ(bytes.size(), c.size) << c.name;
    }
    std::vector<uint8_t> bytes;
    ASSERT_EQ(ReadWholeFile(dir / "file", bytes), TFileRead::Read);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{'a', 0, 'b'}));
    std::vector<uint8_t> none;
    EXPECT_EQ(ReadWholeFile("", none), TFileRead::Missing);
}

}  // namespace
}  // namespace tortivane::test
