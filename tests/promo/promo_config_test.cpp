// The promo configuration reader: every validity rule, on the text of the file and a
// table of the files that exist.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "promo/PromoConfig.h"

namespace tortivane {
namespace {

// Two link buttons and the exit button, with every file present.
std::vector<std::string> SampleLines() {
    return {
        "3",
        "wdata\\back.jpg",
        "110 190 200 120", "100 200 200 120", "wdata\\a.png", "wdata\\a_on.png", "wdata\\a.url",
        "410 190 200 120", "400 200 200 120", "wdata\\b.png", "wdata\\b_on.png", "wdata\\b.url",
        "300 470 200 60", "300 480 200 60", "290 460 10 10", "wdata\\x.tga", "wdata\\x_on.tga", "wdata\\x_w.bmp",
        "460 510",
        "5",
        "255 128 0",
        "TRUE",
        "24",
    };
}

// These are the ten files SampleLines names, spelled exactly as there: the lookup compares whole
// strings, backslashes included.
const std::set<std::string> SampleFiles = {
    "wdata\\back.jpg", "wdata\\a.png", "wdata\\a_on.png", "wdata\\a.url", "wdata\\b.png", "wdata\\b_on.png",
    "wdata\\b.url",    "wdata\\x.tga", "wdata\\x_on.tga", "wdata\\x_w.bmp",
};

// The last line gets its line end too, and an empty list gives an empty text.
std::string Join(const std::vector<std::string>& lines, const std::string& end = "\n") {
    std::string text;
    for (const std::string& line : lines) text += line + end;
    return text;
}

// File existence is answered from the set, so these tests need no files on disk.
TPromoConfig Parse(const std::string& text, const std::set<std::string>& files = SampleFiles) {
    return ParsePromoConfig(text, [&](const std::string& name) { return files.contains(name); });
}

TEST(PromoConfig, ReadsTheSampleIntoButtonsInFileOrder) {
    // CR LF line ends must not stay attached to the values, or the file names would not be found
    // in the table.
    const TPromoConfig config = Parse(Join(SampleLines(), "\r\n"));
    ASSERT_TRUE(config.valid) << config.problem;
    EXPECT_EQ(config.backgroundFile, "wdata\\back.jpg");
    ASSERT_EQ(config.buttons.size(), 3u);
    const TPromoButtonConfig& link = config.buttons[1];
    EXPECT_FALSE(link.isExit);
    // The hovered rectangle comes before the normal one in the file. The two differ in x, 410
    // against 400, so a swap would show.
    EXPECT_EQ(link.hoveredRect, (TPromoRect{410, 190, 200, 120}));
    EXPECT_EQ(link.normalRect, (TPromoRect{400, 200, 200, 120}));
    EXPECT_EQ(link.normalFile, "wdata\\b.png");
    EXPECT_EQ(link.hoveredFile, "wdata\\b_on.png");
    EXPECT_EQ(link.targetFile, "wdata\\b.url");
    const TPromoButtonConfig& exit = config.buttons[2];
    EXPECT_TRUE(exit.isExit);
    EXPECT_EQ(exit.waitingRect, (TPromoRect{290, 460, 10, 10}));
    EXPECT_EQ(exit.waitingFile, "wdata\\x_w.bmp");
    EXPECT_TRUE(exit.targetFile.empty());
    EXPECT_EQ(config.countdownX, 460);
    EXPECT_EQ(config.countdownY, 510);
    EXPECT_EQ(config.countdownSeconds, 5);
    // The parts 255, 128, 0 become FF, 80, 00 behind an opaque alpha of FF.
    EXPECT_EQ(config.countdownColor, 0xFFFF8000u);
    EXPECT_TRUE(config.explicitFontSize);
    EXPECT_EQ(config.fontSize, 24);
}

TEST(PromoConfig, ValidityRules) {
    // One change to the sample and the verdict expected for it. A case that is expected to be
    // valid guards against a reader that is too strict.
    struct TCase {
        const char* name;
        std::vector<std::pair<size_t, std::string>> replaced;  // line index, new text
        size_t keptLines;                                      // the file cut after these
        bool valid;
    };
    const size_t all = SampleLines().size();
    // Blanks are accepted before the first value of a line, but a doubled or trailing space makes
    // a line of numbers invalid. For the cut files, all - 1 = 22 keeps TRUE but loses its size,
    // all - 2 = 21 ends after the colour, 20 loses the colour, and 15 stops after the exit
    // button's three rectangles.
    const TCase cases[] = {
        {"leading spaces and tabs are ignored", {{0, "  3"}, {2, " \t110 190 200 120"}, {4, "   wdata\\a.png"}}, all,
         true},
        {"two spaces between numbers", {{3, "100  200 200 120"}}, all, false},
        {"a trailing space makes one number too many", {{3, "100 200 200 120 "}}, all, false},
        {"three numbers where four are due", {{3, "100 200 200"}}, all, false},
        {"five numbers where four are due", {{3, "100 200 200 120 7"}}, all, false},
        {"a number that does not parse", {{19, "5s"}}, all, false},
        {"a plus sign is no decimal integer", {{19, "+5"}}, all, false},
        {"an empty line where numbers are due", {{18, ""}}, all, false},
        {"an empty file name", {{4, ""}}, all, false},
        {"a blank-only file name", {{4, "   "}}, all, false},
        {"a 0 s countdown", {{19, "0"}}, all, true},
        {"a negative countdown", {{19, "-1"}}, all, false},
        {"an absurd countdown", {{19, "100000000"}}, all, false},
        {"a colour part above 255", {{20, "256 0 0"}}, all, false},
        {"a negative width", {{3, "100 200 -200 120"}}, all, false},
        {"a position far outside the window", {{3, "100 2000000 200 120"}}, all, false},
        {"no buttons", {{0, "0"}}, all, false},
        {"a button count beyond 32 bits", {{0, "99999999999"}}, all, false},
        {"anything but TRUE derives the size, and the size line is not read",
         {{21, "FALSE"}, {22, "not a number"}}, all, true},
        {"TRUE is case-sensitive", {{21, "true"}, {22, "rubbish"}}, all, true},
        {"TRUE without its size line", {}, all - 1, false},
        {"TRUE with a size of 0", {{22, "0"}}, all, false},
        {"the size switch line may be missing", {}, all - 2, true},
        {"the file ends before the colour", {}, 20, false},
        {"the file ends inside the exit button", {}, 15, false},
        {"an empty file", {}, 0, false},
    };
    for (const TCase& c : cases) {
        std::vector<std::string> lines = SampleLines();
        // Replacing comes before cutting, while the sample still has its full length and each
        // index is in range.
        for (const auto& [index, text] : c.replaced) lines[index] = text;
        lines.resize(c.keptLines);
        const TPromoConfig config = Parse(Join(lines));
        EXPECT_EQ(config.valid, c.valid) << c.name << ": " << config.problem;
        // A refusal has to come with a reason, whatever the rule that was broken.
        if (!config.valid) {
            EXPECT_FALSE(config.problem.empty()) << c.name;
        }
    }
}

TEST(PromoConfig, WithOneButtonItIsTheExitButton) {
    // The exit button's three rectangles follow the background directly, with no link lines
    // between. A waiting rectangle of size 0 x 0 is accepted, and FALSE needs no size line after
    // it.
    const std::vector<std::string> lines = {
        "1", "wdata\\back.jpg", "300 470 200 60", "300 480 200 60", "290 460 0 0",
        "wdata\\x.tga", "wdata\\x_on.tga", "wdata\\x_w.bmp", "460 510", "3", "0 0 0", "FALSE",
    };
    const TPromoConfig config = Parse(Join(lines));
    ASSERT_TRUE(config.valid) << config.problem;
    ASSERT_EQ(config.buttons.size(), 1u);
    EXPECT_TRUE(config.buttons[0].isExit);
    EXPECT_EQ(config.buttons[0].waitingFile, "wdata\\x_w.bmp");
    EXPECT_FALSE(config.explicitFontSize);
}

TEST(PromoConfig, EveryNamedFileMustExist) {
    for (const std::string& missing : SampleFiles) {
        // A fresh copy for each round keeps exactly one file missing, so the problem text can be
        // checked for that one name.
        std::set<std::string> files = SampleFiles;
        files.erase(missing);
        const TPromoConfig config = Parse(Join(SampleLines()), files);
        EXPECT_FALSE(config.valid) << "without " << missing;
        EXPECT_NE(config.problem.find(missing), std::string::npos) << config.problem;
    }
}

// The count comes from outside: a huge one must neither allocate for it nor read on
// past the end of the file.
TEST(PromoConfig, AHugeButtonCountFailsAtTheEndOfTheFile) {
    std::vector<std::string> lines = SampleLines();
    lines[0] = "2000000000";
    EXPECT_FALSE(Parse(Join(lines)).valid);
    lines[0] = std::to_string(MaxPromoButtons);
    const TPromoConfig config = Parse(Join(lines));
    EXPECT_FALSE(config.valid);
    EXPECT_NE(config.problem.find("button 3 "), std::string::npos)
        << "read as a link button, the third one lacks its target: " << config.problem;
}

}  // namespace
}  // namespace tortivane
