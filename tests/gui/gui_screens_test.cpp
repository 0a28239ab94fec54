// The built screen file: it loads whole, holds every control class, and dumps back to
// the screen sources it was compiled from.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

#include "TestSupport.h"
#include "gui/GuiDump.h"
#include "gui/GuiTaskbar.h"
#include "shell/ArchiveWriter.h"

namespace tortivane::test {
namespace {

namespace fs = std::filesystem;

// Lines without comments, blank lines and trailing blanks.
std::vector<std::string> Meaningful(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
        const size_t start = line.find_first_not_of(' ');
        if (start == std::string::npos || line[start] == '#') continue;
        lines.push_back(line);
    }
    return lines;
}

std::vector<uint8_t> BuiltScreenFile() {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(ReadFileBytes((fs::path(BuiltGameFolder()) / "data" / "gfx.fgg").string(), bytes));
    return bytes;
}

TEST(GuiScreensTest, TheCompiledScreensDumpBackToTheirSources) {
    std::vector<fs::path> sources;
    for (const auto& entry : fs::directory_iterator(fs::path(TORT_SOURCE_DIR) / "content" / "screens"))
        if (entry.path().extension() == ".gui") sources.push_back(entry.path());
    std::sort(sources.begin(), sources.end());
    ASSERT_FALSE(sources.empty());
    std::vector<std::string> expected;
    for (const fs::path& source : sources) {
        const std::vector<std::string> lines = Meaningful(ReadText(source));
        expected.insert(expected.end(), lines.begin(), lines.end());
    }
    std::string dump;
    ASSERT_TRUE(DumpGuiStream(BuiltScreenFile(), dump)) << dump;
    EXPECT_EQ(Meaningful(dump), expected);
}

TEST(GuiScreensTest, TheGalleryLoadsWholeWithEveryControlClass) {
    TGuiTaskbar root;
    ASSERT_TRUE(root.LoadFromStream(BuiltScreenFile()));
    std::set<std::string> classes;
    std::vector<const TGuiControl*> pending{&root};
    while (!pending.empty()) {
        const TGuiControl* control = pending.back();
        pending.pop_back();
        for (const TGuiControl* child : control->Controls) {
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
