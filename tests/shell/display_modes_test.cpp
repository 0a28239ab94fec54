/*
 * Follows a raw list of display modes through three steps: building the sorted choice list,
 * picking the entry preselected in it, and turning an index back into a mode for the device. An
 * index refers to the sorted list and not to the order in which the modes came in.
 */
#include "shell/video/DisplayModes.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tortivane {
namespace {

// Puts a space after each entry, the last one included, so expected strings end in a space.
std::string Texts(const std::vector<TDisplayModeEntry>& list) {
    std::string out;
    for (const TDisplayModeEntry& entry : list) out += entry.text + " ";
    return out;
}

TEST(DisplayModes, ListIsSortedWithoutDuplicates) {
    // Holds 1024x768 and 800x600 twice and a 0x0 mode that must be dropped, so nine modes shrink
    // to six entries. Modes of equal width are ordered by height: 800x480 comes before 800x600.
    const std::vector<TDisplayMode> modes = {{1024, 768}, {800, 600}, {640, 480}, {1024, 768}, {800, 480},
                                             {1280, 720}, {800, 600}, {0, 0},     {1280, 1024}};
    const std::vector<TDisplayModeEntry> list = BuildDisplayModeList(modes);
    EXPECT_EQ(Texts(list), "640x480 800x480 800x600 1024x768 1280x720 1280x1024 ");
    // The value packs the height into the upper 16 bits and the width into the lower: 600 * 65536
    // + 800 = 39322400.
    EXPECT_EQ(list[2].value, 600u * 65536u + 800u);
}

TEST(DisplayModes, Selection) {
    struct TCase {
        const char* name;
        std::vector<TDisplayMode> modes;
        int index;
        TDisplayMode device;
    };
    // The expected indexes count in sorted order. In the third case the modes sort to 640x480,
    // 1024x768, 1920x1080, so index 1 means 1024x768 although 640x480 was given second. With no
    // modes the index is still 0 and the device gets 800x600.
    const TCase cases[] = {
        {"800x600 present", {{1920, 1080}, {800, 600}, {640, 480}, {1024, 768}}, 1, {800, 600}},
        {"800x600 last", {{640, 480}, {800, 600}, {700, 500}}, 2, {800, 600}},
        {"without 800x600: the second mode", {{1920, 1080}, {640, 480}, {1024, 768}}, 1, {1024, 768}},
        {"a single mode", {{1920, 1080}}, 0, {1920, 1080}},
        {"no modes", {}, 0, {800, 600}},
    };
    for (const TCase& c : cases) {
        const std::vector<TDisplayModeEntry> list = BuildDisplayModeList(c.modes);
        const int index = SelectDisplayModeIndex(list);
        EXPECT_EQ(index, c.index) << c.name;
        const TDisplayMode device = DeviceModeFor(list, index);
        EXPECT_EQ(device.width, c.device.width) << c.name;
        EXPECT_EQ(device.height, c.device.height) << c.name;
    }
}

TEST(DisplayModes, IndexNotBelowTheCountUsesTheFirstMode) {
    const std::vector<TDisplayModeEntry> list = BuildDisplayModeList({{1024, 768}, {640, 480}});
    // Two modes make 2 the first index out of range. The fallback is the first mode after sorting,
    // 640x480, which was passed in second.
    for (const int index : {2, 7, -1}) {
        const TDisplayMode device = DeviceModeFor(list, index);
        EXPECT_EQ(device.width, 640) << index;
        EXPECT_EQ(device.height, 480) << index;
    }
}

}  // namespace
}  // namespace tortivane
