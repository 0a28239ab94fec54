// The built renovation in each edition: one cut for every level whose tiles, placed at
// their homes, cover the picture with tabs and blanks that fit; tiles small enough for the
// panel's slots; a picture that lies where the finished picture's flight can end; per
// level its own painting and the plant stages it grows between; the end of the game's
// pictures.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "BuiltArchives.h"
#include "TestSupport.h"
#include "play/MapLoader.h"
#include "shell/formats/Archive.h"
#include "shell/formats/ImageRecord.h"

namespace tortivane {
namespace {

namespace fs = std::filesystem;

constexpr int PictureLeft = 61, PictureTop = 80;
constexpr double SlotScale = 0.6;
constexpr int SlotSpacing = 80, PanelWidth = 150;

class RenovationContent : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        ASSERT_TRUE(layout.LoadFromFile((fs::path(Folder()) / "data" / "elevel.map").string())) << layout.Error();
    }
    std::string Folder() const { return GetParam() ? TORT_GAMEDIR_RU : TORT_GAMEDIR; }
    TMapLoader layout;
};

TEST_P(RenovationContent, ThePictureLiesWhereTheFlightEndsAndTheTilesFitTheSlots) {
    ASSERT_GE(layout.objects.size(), 3u);
    TASDb package;
    ASSERT_TRUE(OpenDataArchive(package, Folder(), "elevel1.fgg"));
    const TImageData picture = DecodeImage(package, layout.info.background);
    EXPECT_GT(picture.visibleWidth, 404) << "the finished picture's centre right of x 263";
    EXPECT_GT(picture.visibleHeight, 350) << "and below y 255";
    EXPECT_LE(PictureLeft + picture.visibleWidth, 650) << "left of the panel";
    EXPECT_LE(PictureTop + picture.visibleHeight, 600);
    const TImageData finished = DecodeImage(package, "elevel_backc");
    EXPECT_EQ(finished.visibleWidth, picture.visibleWidth);
    EXPECT_EQ(finished.visibleHeight, picture.visibleHeight);
    const TImageData frame = DecodeImage(package, "border");
    EXPECT_EQ(frame.visibleWidth, picture.visibleWidth + 16) << "the frame at (53, 72) rims the picture";
    for (const TObjectInfo& tile : layout.objects) {
        const TImageData image = DecodeImage(package, tile.image);
        SCOPED_TRACE(tile.image);
        // Upright or turned, a tile in a slot stays clear of its neighbours and the panel's edge.
        const int longest = std::max(image.visibleWidth, image.visibleHeight);
        EXPECT_LT(longest * SlotScale, SlotSpacing);
        EXPECT_LT(longest * SlotScale, PanelWidth);
    }
}

// Placed at their homes, the tiles cover every pixel of the picture once: each tab fills
// its neighbour's blank. Pixels on a cut line are shared by the two edges' antialiasing.
TEST_P(RenovationContent, TabsFillTheBlanksOfTheirNeighbours) {
    TASDb package;
    ASSERT_TRUE(OpenDataArchive(package, Folder(), "elevel1.fgg"));
    const TImageData picture = DecodeImage(package, layout.info.background);
    const int width = picture.visibleWidth, height = picture.visibleHeight;
    std::vector<int> cover(size_t(width * height), 0);
    int shapedTiles = 0;
    for (const TObjectInfo& object : layout.objects) {
        const TImageData tile = DecodeImage(package, object.image);
        int clear = 0;
        for (int v = 0; v < tile.visibleHeight; ++v) {
            for (int u = 0; u < tile.visibleWidth; ++u) {
                const int alpha = tile.AlphaAt(u, v);
                const int x = object.x + u, y = object.y + v;
                const bool inside = x >= 0 && x < width && y >= 0 && y < height;
                if (alpha == 0 && inside) ++clear;
                if (alpha >= 128 && inside) ++cover[size_t(y * width + x)];
                if (alpha >= 128) {
                    EXPECT_TRUE(inside) << object.image << " reaches out of the picture at " << u << "," << v;
                }
            }
        }
        if (clear > 0) ++shapedTiles;
    }
    EXPECT_EQ(shapedTiles, int(layout.objects.size())) << "every tile has blanks or tabs, not a square";
    int holes = 0, overlaps = 0;
    for (const int count : cover) {
        holes += count == 0;
        overlaps += count > 1;
    }
    // Only the one-pixel seams along the cuts may be shared or half-covered.
    EXPECT_LT(holes, width * height / 50);
    EXPECT_LT(overlaps, width * height / 50);
}

TEST_P(RenovationContent, EveryLevelHasItsOwnPictureAndItsTwoPlantStages) {
    std::set<std::vector<uint32_t>> paintings;
    for (int level = 1; level <= 15; ++level) {
        SCOPED_TRACE(level);
        TASDb package;
        ASSERT_TRUE(OpenDataArchive(package, Folder(), "elevel" + std::to_string(level) + ".fgg"));
        for (const std::string& name : {layout.info.background, std::string("elevel_backc"), std::string("border"),
                                       std::string("map_back"), "f" + std::to_string(level - 1), "f" + std::to_string(level)})
            EXPECT_GE(package.FindRecord(name), 0) << name;
        for (const TObjectInfo& tile : layout.objects) EXPECT_GE(package.FindRecord(tile.image), 0) << tile.image;
        EXPECT_EQ(DecodeImage(package, "map_back").visibleWidth, 650);
        paintings.insert(DecodeImage(package, "elevel_backc").textures.at(0));
    }
    EXPECT_EQ(paintings.size(), 15u);
}

TEST_P(RenovationContent, TheEndOfTheGameHasItsPictures) {
    TASDb data;
    ASSERT_TRUE(OpenDataArchive(data, Folder(), "data.fgg"));
    const TImageData back = DecodeImage(data, "endback");
    EXPECT_EQ(back.visibleWidth, 800);
    EXPECT_EQ(back.visibleHeight, 600);
    EXPECT_LE(290 + DecodeImage(data, "endword").visibleWidth, 800);
    const TImageData cooker = DecodeImage(data, "endcooker");
    EXPECT_LE(337 + cooker.visibleWidth, 800);
    EXPECT_LE(334 + cooker.visibleHeight, 600);
}

INSTANTIATE_TEST_SUITE_P(Editions, RenovationContent, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Russian" : "English"; });

}  // namespace
}  // namespace tortivane
