// Process services: link files, starting programs, the display list and the FPU mask.
#include <SDL.h>
#include <sys/mman.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "shell/platform/Platform.h"
#include "shell/platform/ProcessMemory.h"
#include "tests/TestSupport.h"

namespace tortivane {
namespace {

// Exercises the process services against the real system: link files are parsed from text,
// programs are started, and the floating-point control registers and memory figures are read
// before and after a change. What a test alters for the whole process, such as the platform start
// or the SSE control register, it puts back at its end. The register and memory tests are built
// only where the compiler, processor or system offers what they read.
TEST(LinkFileTest, ReadsTheUrlLineOfTheShortcutSection) {
    struct TCase {
        const char* contents;
        const char* url;
    };
    // The cases cover both line endings, a leading UTF-8 byte order mark, a key in small letters
    // and blanks around the value. BASEURL ends in the same letters as the wanted key, so matching
    // only the end of a key would return the wrong address. An address in another section is
    // passed over, yet one with no section at all is taken.
    const TCase cases[] = {
        {"[InternetShortcut]\r\nURL=https://example.org/play\r\n", "https://example.org/play"},
        {"\xEF\xBB\xBF[InternetShortcut]\nurl = http://a.example/?x=1&y=2 \n", "http://a.example/?x=1&y=2"},
        {"[Other]\nURL=http://wrong.example\n[InternetShortcut]\nURL=http://right.example\n",
         "http://right.example"},
        {"[InternetShortcut]\nBASEURL=http://base.example\nURL=http://this.example\n", "http://this.example"},
        {"URL=http://no-section.example", "http://no-section.example"},
        {"[InternetShortcut]\nIconIndex=0\n", ""},
        {"", ""},
    };
    for (const TCase& c : cases) EXPECT_EQ(ReadUrlFromLinkFile(c.contents), c.url) << c.contents;
}

TEST(ShellOpenTest, MissingFilesAndLinksWithoutAnAddressOpenNothing) {
    const test::TTempDir dir("shellopen");
    test::WriteText(dir / "empty.URL", "[InternetShortcut]\nIconIndex=0\n");
    test::WriteText(dir / "dash.url", "[InternetShortcut]\nURL=--help\n");
    EXPECT_FALSE(ShellOpen(dir / "missing.url"));
    EXPECT_FALSE(ShellOpen(dir / "missing.txt"));
    EXPECT_FALSE(ShellOpen(dir / "empty.URL")) << "the extension in any case";
    EXPECT_FALSE(ShellOpen(dir / "dash.url")) << "an option is no address";
    EXPECT_FALSE(ShellOpen(""));
}

TEST(StartProgramTest, PassesEveryArgumentAsItStandsWithoutAShell) {
    const test::TTempDir dir("startprogram");
    // The blank, the semicolon and $HOME would each change the command if a shell read it: it
    // would be split in two and the variable replaced. Only an argument passed untouched creates a
    // file with exactly this name.
    const std::string name = dir / "a b; touch $HOME-x";
    ASSERT_TRUE(StartProgram("/usr/bin/touch", {name}));
    // The started program runs on its own and may not have made the file when the call returns, so
    // the test polls up to 200 times with 10 ms between, about two seconds at most.
    for (int i = 0; i < 200 && !std::filesystem::exists(name); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(std::filesystem::exists(name)) << "one file with the whole text as its name";
    EXPECT_FALSE(StartProgram(dir / "no-such-program", {}));
    EXPECT_FALSE(StartProgram("", {}));
}

TEST(DisplayModesTest, NoModesWithoutARealDisplay) {
    ASSERT_TRUE(PlatformInit(true));
    EXPECT_TRUE(EnumerateDisplayModes().empty()) << "the dummy driver's mode is invented";
    PlatformQuit();
}

#if defined(__GNUC__) && defined(__x86_64__)
// Stores the x87 control word to memory without changing it, so the test can compare it before,
// during and after the mask.
unsigned short X87ControlWord() {
    unsigned short control = 0;
    asm volatile("fnstcw %0" : "=m"(control));
    return control;
}

TEST(FpuMaskTest, MasksEveryExceptionWhileItLivesAndRestoresAfter) {
    const unsigned short before = X87ControlWord();
    const unsigned mxcsrBefore = __builtin_ia32_stmxcsr();
    // A thread normally starts with all SSE exceptions masked, and the checks below would then
    // pass even if the mask did nothing to this register.
    __builtin_ia32_ldmxcsr(mxcsrBefore & ~0x0200u);  // unmask division by zero for the test
    {
        const TFpuMask mask;
        // The low six bits, 0x3F, mask the six x87 exceptions, and 0x300 selects extended
        // precision. Clearing 0x40 from the value read makes the comparison independent of the
        // reserved bit.
        EXPECT_EQ(X87ControlWord() & ~0x40, 0x133F) << "bit 6 is reserved and reads as set";
        // 0x1F80 covers bits 7 to 12, the six SSE exception masks. The sticky status flags below
        // them are left out, since ordinary arithmetic may set them.
        EXPECT_EQ(__builtin_ia32_stmxcsr() & 0x1F80u, 0x1F80u);
    }
    EXPECT_EQ(X87ControlWord(), before);
    // The state to return to is the one with division by zero unmasked, not the one from the start
    // of the test; the next line brings that back.
    EXPECT_EQ(__builtin_ia32_stmxcsr() & 0x1F80u, (mxcsrBefore & ~0x0200u) & 0x1F80u);
    __builtin_ia32_ldmxcsr(mxcsrBefore);
}
#endif

#ifdef __linux__
// The soak reads growth from these figures: the resident memory follows what the process
// touches, the peak keeps the most, and a reset starts the peak afresh from what is
// resident. The block comes straight from the system, so no allocator keeps it.
TEST(ProcessMemoryTest, FollowsTouchedMemoryAndItsPeakStartsAfreshOnReset) {
    const TProcessMemory before = ReadProcessMemory();
    ASSERT_GT(before.residentKb, 0u);
    EXPECT_GE(before.peakKb, before.residentKb);
    constexpr size_t BlockKb = 64 * 1024;
    void* block = mmap(nullptr, BlockKb * 1024, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(block, MAP_FAILED);
    // An anonymous mapping takes up memory only once it is touched, so one write in every
    // 4096-byte step makes the whole block resident.
    for (size_t offset = 0; offset < BlockKb * 1024; offset += 4096) static_cast<char*>(block)[offset] = 1;
    const TProcessMemory touched = ReadProcessMemory();
    munmap(block, BlockKb * 1024);
    // The block is 65536 KB and the check allows 1024 KB of slack, so growth of at least 64512 KB
    // passes.
    EXPECT_GE(touched.residentKb, before.residentKb + BlockKb - 1024);
    const TProcessMemory freed = ReadProcessMemory();
    EXPECT_LT(freed.residentKb, touched.residentKb - BlockKb / 2);
    // The system brings its peak up to date in steps of a few pages.
    EXPECT_GE(freed.peakKb, before.residentKb + BlockKb - 1024) << "the peak keeps the block";
    ASSERT_TRUE(ResetPeakMemory());
    const TProcessMemory reset = ReadProcessMemory();
    // After the reset the peak must lie more than half a block, 32768 KB, below the touched
    // figure, which is impossible if it still remembered the block.
    EXPECT_LT(reset.peakKb, touched.residentKb - BlockKb / 2) << "the peak starts afresh";
}
#endif

TEST(ProgramFolderTest, IsTheFolderOfTheRunningProgram) {
    const std::string folder = ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    // Compares the folders as file system objects, so the trailing slash does not matter.
    EXPECT_TRUE(std::filesystem::equivalent(folder, std::filesystem::canonical("/proc/self/exe").parent_path()));
}

}  // namespace
}  // namespace tortivane
