// The town map's sign rule on a small fixture: two open buildings of level 1 with their
// signs where the game's tables put them, then one fault at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "play/MapSprites.h"
#include "tools/contentbuilder/TownLabelRule.h"

namespace tortivane::content {
namespace {

// A picture at (left, top), transparent but for one opaque rectangle (picture coordinates).
TMapMask Picture(int left, int top, int width, int height, int solidLeft, int solidTop, int solidWidth,
                 int solidHeight) {
    // Alpha holds one byte per pixel in row order, so pixel (x, y) sits at y * width + x. Nothing
    // here checks bounds, so the solid rectangle must lie inside the picture.
    TMapMask mask{left, top, width, height, std::vector<uint8_t>(size_t(width) * size_t(height), 0)};
    for (int y = solidTop; y < solidTop + solidHeight; ++y)
        for (int x = solidLeft; x < solidLeft + solidWidth; ++x) mask.alpha[size_t(y) * size_t(width) + size_t(x)] = 255;
    return mask;
}

// Level 1 opens places 108 (sign at (19, 448), below it) and 112 (sign at (445, 83), above it);
// each arrow's tip lies on its building.
TTownLabelScene LevelOne() {
    TTownLabelScene scene;
    scene.sign = Picture(0, 0, 150, 32, 0, 0, 150, 32);
    scene.wideSign = Picture(0, 0, 140, 32, 0, 0, 140, 32);
    // The solid part starts 42 rows down, at map row 380. The sign is 32 rows high and fills rows
    // 448 to 479, so rows 438 to 447 stay free between building and sign.
    scene.buildings[108] = Picture(44, 338, 100, 100, 0, 42, 100, 58);   // down to row 437
    scene.buildings[112] = Picture(461, 112, 100, 100, 0, 8, 100, 92);   // from row 120
    // Place 120 and the cook school have names but no building yet; the cases below add one where
    // they need it.
    scene.names = {{108, "Garden Party"}, {112, "Pie Shop"}, {120, "Sugar Cellar"},
                   {CookSchoolPlace, "Cooking School"}};
    return scene;
}

TEST(TownLabelRule, CatchesEachBrokenRuleNamingTheLevelThePlaceAndTheRule) {
    struct TCase {
        const char* what;
        std::function<void(TTownLabelScene&, TMapView&)> change;
        const char* fault;  // nullptr: none at all
    };
    const TCase cases[] = {
        {"signs beside their buildings", [](TTownLabelScene&, TMapView&) {}, nullptr},
        {"another open building under a sign",
         [](TTownLabelScene& s, TMapView& v) {
             // Covers columns 60 to 119 and rows 440 to 499, which cuts into the sign at columns
             // 19 to 168 and rows 448 to 479.
             s.buildings[CookSchoolPlace] = Picture(60, 440, 60, 60, 0, 0, 60, 60);
             v.open.push_back(CookSchoolPlace);
         },
         "level 1, place 108 \"Garden Party\": its sign covers the building of place 198 \"Cooking School\", open at "
         "the same time"},
        {"two signs on each other",
         [](TTownLabelScene& s, TMapView& v) {
             // The two signs share rows 455 to 479, while this building starts at row 490, below
             // both, so the signs touch only each other.
             s.buildings[120] = Picture(20, 490, 100, 60, 0, 0, 100, 60);  // its sign at (26, 455)
             v.open.push_back(120);
         },
         "level 1, place 108 \"Garden Party\": its sign covers the sign of place 120 \"Sugar Cellar\""},
        {"a sign whose arrow stops short of its building",
         [](TTownLabelScene& s, TMapView&) { s.buildings[108] = Picture(44, 338, 100, 100, 0, 42, 100, 21); },
         "level 1, place 108 \"Garden Party\": its arrow ends 26 px from its building (at most 24)"},
        {"another open building between the sign and its own",
         [](TTownLabelScene& s, TMapView& v) {
             // Rows 440 to 445 lie in the gap between the building's last row, 437, and the sign's
             // first, 448, so the arrow meets this block but the sign does not. The next case puts
             // the same block there without opening its place.
             s.buildings[CookSchoolPlace] = Picture(84, 440, 20, 6, 0, 0, 20, 6);
             v.open.push_back(CookSchoolPlace);
         },
         "level 1, place 108 \"Garden Party\": its arrow leads to the building of place 198 \"Cooking School\" "
         "before its own"},
        {"a closed building on the arrow's way is no fault",
         [](TTownLabelScene& s, TMapView&) { s.buildings[107] = Picture(84, 440, 20, 6, 0, 0, 20, 6); }, nullptr},
        {"the narrator's hand over a sign",
         [](TTownLabelScene& s, TMapView&) { s.arms[1] = Picture(30, 380, 280, 330, 0, 70, 20, 20); },
         "level 1, place 108 \"Garden Party\": the narrator's hand in pose 1 covers its sign"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case changes a fresh scene and view, so no fault carries over into the next.
        TTownLabelScene scene = LevelOne();
        TMapView view{1, {108, 112}};
        c.change(scene, view);
        const std::vector<std::string> faults = CheckTownLabels(scene, {view});
        if (c.fault == nullptr) {
            // The message is built only when the expectation fails, and then there is a first
            // fault to show.
            EXPECT_TRUE(faults.empty()) << faults.front();
            continue;
        }
        // A change may raise further faults, so the expected sentence is searched for in the list;
        // it must match in full.
        EXPECT_NE(std::find(faults.begin(), faults.end(), c.fault), faults.end())
            << "got: " << (faults.empty() ? "nothing" : faults.front());
    }
}

TEST(TownLabelRule, TheCampaignOpensEachLevelsScenesWithTheCookSchoolThenThePlantAlone) {
    const std::vector<TMapView> views = CampaignMapViews();
    // Two views for each of 15 levels. The assertion stops the test before the fixed indices below
    // could run past the end.
    ASSERT_EQ(views.size(), 30u);
    EXPECT_EQ(views[0].open, (std::vector<int>{108, 112, CookSchoolPlace}));
    EXPECT_EQ(views[1].open, std::vector<int>{FirstPlantPlace});
    EXPECT_EQ(views[29].level, 15);
    EXPECT_EQ(views[29].open, std::vector<int>{LastPlantPlace});
}

}  // namespace
}  // namespace tortivane::content
