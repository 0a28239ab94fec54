// The campaign's fifteen levels, row by row.
#include <gtest/gtest.h>

#include <vector>

#include "play/LevelCatalogue.h"

namespace tortivane {
namespace {

TEST(LevelCatalogue, FifteenLevelsWithTheirScenesTimesAndNeeds) {
    // The expected values are written out by hand; `scenes` holds the numbers of the level files
    // in playing order.
    struct TRow {
        int minutes, seconds, needed;
        std::vector<int> scenes;
    };
    const TRow rows[] = {
        {15, 0, 17, {8, 12}},     {13, 0, 17, {3, 16}},     {15, 0, 25, {4, 10, 17}}, {14, 0, 26, {5, 6, 13}},
        {14, 0, 26, {2, 7, 18}},  {13, 0, 27, {1, 14, 19}}, {12, 0, 27, {9, 11, 15}}, {12, 0, 28, {8, 10, 20}},
        {13, 0, 29, {3, 7, 12}},  {12, 0, 29, {2, 4, 16}},  {11, 0, 29, {1, 5, 19}},  {11, 0, 29, {13, 14, 17}},
        {10, 0, 30, {6, 9, 18}},  {9, 30, 30, {7, 15, 20}}, {8, 0, 30, {8, 11, 12}},
    };
    TLocationsInfo catalogue;
    catalogue[20].sceneCount = 9;  // the unused records are emptied
    BuildLevelCatalogue(catalogue);
    for (int level = 0; level < 15; ++level) {
        SCOPED_TRACE("level " + std::to_string(level + 1));
        const TRow& row = rows[level];
        const TLocation& location = catalogue[size_t(level)];
        EXPECT_EQ(location.minutes, row.minutes);
        EXPECT_EQ(location.seconds, row.seconds);
        EXPECT_EQ(location.elementsNeeded, row.needed);
        // The loop below indexes the places by the row's scenes, so a differing count ends the
        // test here.
        ASSERT_EQ(location.sceneCount, int(row.scenes.size()));
        for (size_t s = 0; s < row.scenes.size(); ++s) {
            // One number gives all three fields of a place: 8 stands for data\level8.map, 108 and
            // level8.fgg.
            const int n = row.scenes[s];
            EXPECT_EQ(location.places[s], (TPlace{"data\\level" + std::to_string(n) + ".map", 100 + n,
                                                  "level" + std::to_string(n) + ".fgg"}));
        }
        // A level of two scenes must leave its third place blank.
        if (row.scenes.size() == 2) {
            EXPECT_EQ(location.places[2], TPlace());
        }
    }
    // A check against a plain literal, apart from the names put together above: the ninth level
    // opens with scene 3.
    EXPECT_EQ(catalogue[8].places[0].mapFile, "data\\level3.map");
    // Whole records are compared, so the scene count planted in slot 20 must be gone.
    for (int level = 15; level < LocationSlotCount; ++level) EXPECT_EQ(catalogue[size_t(level)], TLocation());
}

}  // namespace
}  // namespace tortivane
