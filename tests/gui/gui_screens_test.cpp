// The built screen file: it loads whole, holds every control class, and dumps back to
// the screen sources it was compiled from.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "TestSupport.h"
#include "gui/GuiDump.h"
#include "gui/GuiTaskbar.h"
#include "shell/formats/ArchiveWriter.h"

namespace tortivane::test {
namespace {

namespace fs = std::filesystem;

// Lines without comments, blank lines and trailing blanks.
std::vector<std::string> Meaningful(const std::string& text) {
    // Leading blanks are kept, so the comparison also covers indentation. Dropping '\r' lets files
    // with Windows line ends match.
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
        const size_t start = line.find_first_not_of(' ');
        // The npos test must come first, as line[start] needs a valid index.
        if (start == std::string::npos || line[start] == '#') continue;
        lines.push_back(line);
    }
    return lines;
}

// The English texts of content/strings.txt, by key: what "@KEY" in a screen source becomes.
std::map<std::string, std::string> EnglishStrings() {
    std::map<std::string, std::string> texts;
    std::istringstream in(ReadText(fs::path(TORT_SOURCE_DIR) / "content" / "strings.txt"));
    for (std::string line; std::getline(in, line);) {
        // Without any quote, open is npos and open + 1 wraps to 0; the second search then finds
        // nothing either, and the line is skipped below.
        const size_t open = line.find('"'), close = line.find('"', open + 1);
        if (line.empty() || line[0] == '#' || close == std::string::npos) continue;
        // For KEY "Play" the quotes are at 4 and 9, so the key is the text before the first blank
        // and the value the 4 characters from 5. Further quoted texts on the line are ignored, and
        // a repeated key keeps its last text.
        texts[line.substr(0, line.find(' '))] = line.substr(open + 1, close - open - 1);
    }
    return texts;
}

// "Text = @KEY" as the dump prints it: the English text.
std::string ResolveStringKey(const std::string& line, const std::map<std::string, std::string>& texts) {
    // In "Text = @KEY" the match is at 4: the key starts at 8, and the first 7 characters, "Text =
    // ", are kept before the quoted text. An unknown key leaves the line as it was.
    const size_t at = line.find(" = @");
    if (at == std::string::npos) return line;
    const auto found = texts.find(line.substr(at + 4));
    return found == texts.end() ? line : line.substr(0, at + 3) + QuoteGuiText(found->second);
}

std::vector<uint8_t> BuiltScreenFile() {
    std::vector<uint8_t> bytes;
    // EXPECT, because ASSERT cannot be used in a function that returns a value; after a failure
    // the caller goes on with whatever was read.
    EXPECT_TRUE(ReadFileBytes((fs::path(BuiltGameFolder()) / "data" / "gfx.fgg").string(), bytes));
    return bytes;
}

TEST(GuiScreensTest, TheCompiledScreensDumpBackToTheirSources) {
    std::vector<fs::path> sources;
    for (const auto& entry : fs::directory_iterator(fs::path(TORT_SOURCE_DIR) / "content" / "screens"))
        if (entry.path().extension() == ".gui") sources.push_back(entry.path());
    // A directory is listed in no fixed order, while the dump is compared line by line, so the
    // files are put in name order.
    std::sort(sources.begin(), sources.end());
    // Stops here if no sources are found, so the test cannot compare against an empty list.
    ASSERT_FALSE(sources.empty());
    const std::map<std::string, std::string> texts = EnglishStrings();
    std::vector<std::string> expected;
    for (const fs::path& source : sources)
        for (const std::string& line : Meaningful(ReadText(source))) expected.push_back(ResolveStringKey(line, texts));
    std::string dump;
    ASSERT_TRUE(DumpGuiStream(BuiltScreenFile(), dump)) << dump;
    EXPECT_EQ(Meaningful(dump), expected);
}

TEST(GuiScreensTest, TheGalleryLoadsWholeWithEveryControlClass) {
    TGuiTaskbar root;
    ASSERT_TRUE(root.LoadFromStream(BuiltScreenFile()));
    std::set<std::string> classes;
    // Walks the tree with its own stack. The root's class is not recorded, just those of the
    // controls below it.
    std::vector<const TGuiControl*> pending{&root};
    while (!pending.empty()) {
        const TGuiControl* control = pending.back();
        pending.pop_back();
        for (const TGuiControl* child : control->Controls) {
            // A control that lists no properties is entered as an empty name, so a class passes
            // when at least one of its controls does list some.
            classes.insert(const_cast<TGuiControl*>(child)->Properties().empty() ? "" : child->ClassTitle);
            pending.push_back(child);
        }
    }
    for (const char* name : {"TGuiForm", "TGuiEdit", "TGuiLabel", "TGuiListBox", "TGuiRadioButton", "TGuiCheckBox",
                             "TGuiButton", "TGuiGauge", "TGuiPaint", "TGuiScroll"})
        EXPECT_EQ(classes.count(name), 1u) << name;
    ASSERT_NE(root.FindControl("scr_gallery_buttons"), nullptr);
}

}  // namespace
}  // namespace tortivane::test
