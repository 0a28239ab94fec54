// The town map's buildings: which are open for the campaign's state, where their signs and
// arrows stand, how a press opens one, and the breathing light.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "CampaignFixture.h"
#include "SceneFixture.h"
#include "play/MapSprites.h"

namespace tortivane::test {
namespace {

// Gives each test a campaign with a small town of its own: the constructor writes the map file,
// and Build starts a level and makes the sprites from it. The tests then read the places back out
// of the sprite engine, press them or move the pointer over them.
class TownMap : public CampaignFixture {
protected:
    TownMap() {
        form.SpriteEngine = std::make_unique<TSpriteEngine>(form.Images, form.Device.Canvas());
        // The picture sizes matter to the tests: half of 40 by 40 is the centre of a building, and
        // half of 150 by 32 the centre of a sign.
        form.Images.Add(TestPicture("building", 40, 40));
        form.Images.Add(TestPicture("map_label", 150, 32));
        form.Images.Add(TestPicture("map_label2", 140, 32));
        // The plant and the cook school apart, then every scene building in a row.
        std::vector<TObjectInfo> objects;
        objects.push_back(Placed("Cooking School", CookSchoolPlace, 500, 400, 10, "building"));
        for (int id = FirstPlantPlace; id <= LastPlantPlace; ++id)
            objects.push_back(Placed("Sucrelia", id, 200, 200, 11, "building"));
        // The x follows from the id: 108 stands at 240 and 112 at 360, both at y 500. The tests of
        // the pointer and of the arrow count on these points.
        for (int id = FirstScenePlace; id <= LastScenePlace; ++id)
            objects.push_back(Placed("Scene " + std::to_string(id), id, 30 * (id - 100), 500, 12, "building"));
        TMapInfo info;
        info.background = "town";
        const std::vector<uint8_t> bytes = EncodeMapFile(info, objects);
        WriteText(dir.Path() / "data" / "map.map", std::string(bytes.begin(), bytes.end()));
        form.ScreenState = ssMap;
    }
    // The engine was built on the form's images and canvas, so it is released here, while the base
    // class still holds the form.
    ~TownMap() override { form.SpriteEngine.reset(); }

    // The live places: (place id, value, active).
    std::vector<std::tuple<int, int, bool>> Places() {
        std::vector<std::tuple<int, int, bool>> places;
        for (TMapPlace* place : PlaceSprites()) places.emplace_back(place->info.kind, place->placeValue, place->active);
        return places;
    }
    std::vector<TMapPlace*> PlaceSprites() {
        std::vector<TMapPlace*> places;
        // The engine also holds sprites that are not places, such as the backdrop; the cast passes
        // over them. The pointers are borrowed from the engine's list.
        for (int i = 0; i < form.SpriteEngine->Count(); ++i)
            if (auto* place = dynamic_cast<TMapPlace*>(form.SpriteEngine->Items(i))) places.push_back(place);
        return places;
    }
    // The open places, by id (the engine keeps its sprites in depth order).
    std::vector<std::tuple<int, int, bool>> Open() {
        std::vector<std::tuple<int, int, bool>> open;
        for (const auto& place : Places())
            if (std::get<2>(place)) open.push_back(place);
        // Tuples sort by id first and then by value, and duplicates stay, so a building placed
        // twice shows up twice.
        std::sort(open.begin(), open.end());
        return open;
    }
    // The level counts from 0, while SignPoint counts from 1. The level has to be started first,
    // as it decides which places the sprites open. A failed ASSERT leaves only this helper, not
    // the test that called it.
    void Build(int level) {
        ASSERT_TRUE(StartLevel(form, level));
        ASSERT_TRUE(BuildMapSprites(form));
    }
};

using TOpen = std::vector<std::tuple<int, int, bool>>;

TEST_F(TownMap, TheLevelsScenesAreOpen) {
    Build(0);  // scenes 8 and 12
    // The value of an open scene is its position among the level's scenes: 108 is the first, 112
    // the second.
    EXPECT_EQ(Open(), (TOpen{{108, 0, true}, {112, 1, true}}));
    EXPECT_EQ(Places().size(), size_t(15 + 20)) << "no place for the cook school without a ticket";
    int backs = 0;
    for (int i = 0; i < form.SpriteEngine->Count(); ++i) backs += form.SpriteEngine->Items(i)->Name() == "mapback";
    EXPECT_EQ(backs, 1);
}

TEST_F(TownMap, ATicketOpensTheCookSchoolAndDoublesTheOpenScenes) {
    ASSERT_TRUE(StartLevel(form, 2));  // scenes 4, 10 and 17
    // The ticket is set between starting the level and building the sprites, which is why Build is
    // not used here.
    Player().ticketFound = 1;
    ASSERT_TRUE(BuildMapSprites(form));
    EXPECT_EQ(Open(), (TOpen{{104, 0, true}, {104, 0, true}, {110, 1, true}, {110, 1, true}, {117, 2, true},
                             {117, 2, true}, {198, 98, true}}));
    // All plant and scene places come twice, closed ones included, and the cook school once: 1 +
    // 30 + 40 makes 71.
    EXPECT_EQ(Places().size(), size_t(1 + 2 * 15 + 2 * 20));
}

TEST_F(TownMap, OnceTheRenovationIsUnlockedOnlyTheLevelsPlantIsOpen) {
    ASSERT_TRUE(StartLevel(form, 6));
    Player().renovationUnlocked = 1;
    Player().ticketFound = 1;  // the ticket waits for the next level
    ASSERT_TRUE(BuildMapSprites(form));
    EXPECT_EQ(Open(), (TOpen{{206, RenovationValue, true}}));
    // The cook school is there but closed, and nothing is doubled, so the ticket has no effect on
    // this map beyond that one extra place.
    EXPECT_EQ(Places().size(), size_t(1 + 15 + 20));
}

TEST_F(TownMap, SignsStandWhereTheirLevelPutsThemAndArrowsPointAtTheBuilding) {
    struct TRow {
        int id, level, x, y;
        TMapPoint sign;
    };
    // A sign's point depends on the level as well as the building: 108 has three different signs
    // here although it stands at the same spot.
    const TRow rows[] = {
        {108, 1, 44, 338, {19, 448}}, {108, 8, 44, 338, {107, 297}}, {108, 2, 44, 338, {50, 303}},
        {198, 1, 465, 342, {402, 462}}, {198, 3, 465, 342, {502, 461}}, {198, 15, 465, 342, {424, 301}},
        {116, 10, 324, 230, {290, 157}}, {207, 8, 198, 203, {204, 168}},
    };
    for (const TRow& row : rows) {
        const TMapPoint sign = SignPoint(row.id, row.level, row.x, row.y);
        EXPECT_EQ(sign.x, row.sign.x) << row.id << " in level " << row.level;
        EXPECT_EQ(sign.y, row.sign.y) << row.id << " in level " << row.level;
    }
    // The glow's point needs only the place id, and it may lie at a negative x.
    EXPECT_EQ(GlowPoint(103).x, -11);
    EXPECT_EQ(GlowPoint(210).y, 192);

    Build(0);
    for (TMapPlace* place : PlaceSprites()) {
        if (place->info.kind != 112) continue;
        // Level 1 puts the sign at (445, 83), above and right of the building at (360, 500).
        EXPECT_EQ(place->sign.x, 445);
        // The name and the count are set out from the sign's left edge, at 505 and 570 here, so
        // they move along with the sign.
        EXPECT_EQ(place->namePoint.x, 445 + 60);
        EXPECT_EQ(place->countPoint.x, 445 + 125);
        // These are the two centres: (520, 99) for the sign and (380, 520) for the building.
        const double sx = 445 + 75, sy = 83 + 16, bx = 360 + 20, by = 500 + 20;
        // The angle is the direction from the building to the sign plus a quarter turn:
        // atan2(-421, 140) is about -1.25, which gives about 0.32 radians.
        EXPECT_NEAR(place->arrowAngle, std::atan2(sy - by, sx - bx) + std::numbers::pi / 2, 1e-9);
        // A distance of 10 from the sign's centre would fit any direction; the next check settles
        // that the arrow lies on the building's side.
        EXPECT_NEAR(std::hypot(place->arrow.x - sx, place->arrow.y - sy), 10, 1e-9);
        EXPECT_LT(std::hypot(place->arrow.x - bx, place->arrow.y - by), std::hypot(sx - bx, sy - by))
            << "the arrow leans towards the building";
        EXPECT_EQ(place->Count(), 10);
    }
}

TEST_F(TownMap, APressOpensOnlyAnOpenBuildingAndNeverDuringAFade) {
    Build(0);
    TMapPlace* open = nullptr;
    TMapPlace* closed = nullptr;
    for (TMapPlace* place : PlaceSprites()) {
        // Level 1 opens 108 and 112 only, so 112 serves as the open building and 115 as a closed
        // one.
        if (place->info.kind == 112) open = place;
        if (place->info.kind == 115) closed = place;
    }
    ASSERT_TRUE(open && closed);
    form.PendingAction = 0;
    SelectPlace(form, *closed);
    EXPECT_TRUE(closed->pressed);
    EXPECT_FALSE(form.Fade.Running()) << "a closed building is only pressed";

    form.StartFade(false, true, 100, 180, 0);
    SelectPlace(form, *open);
    EXPECT_FALSE(open->pressed);
    EXPECT_TRUE(open->active) << "a press during a fade does nothing";

    // The same building is pressed again with the fade cleared, which works only because the
    // refused press left it active.
    form.Fade = {};
    open->hovered = true;
    SelectPlace(form, *open);
    EXPECT_EQ(form.PendingAction, 1);
    // The place's value, 1 for the level's second scene, becomes both the chosen value and the
    // current scene index.
    EXPECT_EQ(form.ChosenPlaceValue, 1);
    EXPECT_EQ(form.CurrentSceneIndex, 1);
    // Once chosen, the building is no longer active, so it counts as closed for a further press.
    EXPECT_FALSE(open->active);
    EXPECT_FALSE(open->hovered);
    EXPECT_TRUE(form.Fade.fadeOut);
}

TEST_F(TownMap, AnOpenBuildingLightsUpUnderThePointerAndBreathesOtherwise) {
    Build(0);
    TMapPlace* open = nullptr;
    for (TMapPlace* place : PlaceSprites())
        if (place->info.kind == 108) open = place;
    ASSERT_NE(open, nullptr);
    // The pulse gets a value far from 255, so the glow shows at once whether it follows the pulse
    // or the pointer.
    form.MapPulse.value = 77;
    // This is the centre of building 108, which spans 240 to 280 across and 500 to 540 down. The
    // hover changes only when the engine moves its sprites.
    form.MouseX = 240 + 20;
    form.MouseY = 520;
    form.SpriteEngine->Move(0.01f);
    EXPECT_TRUE(open->hovered);
    EXPECT_EQ(open->glowAlpha, 255);
    form.MouseX = 5;
    form.SpriteEngine->Move(0.01f);
    EXPECT_FALSE(open->hovered);
    EXPECT_EQ(open->glowAlpha, 77);
    form.MouseX = 260;
    form.StartFade(true, false, 100, 0, 180);
    form.SpriteEngine->Move(0.01f);
    EXPECT_EQ(open->glowAlpha, 77) << "no light under the pointer while the map fades";
}

// Every stage of the plant where its picture belongs: the last two stand higher, as the
// plant grows a floor.
TEST(PlantStages, EachStageStandsAtItsOwnPoint) {
    // The position in the list is the stage number, so the order must be kept. The usual y is
    // about 203, and 170 for stages 14 and 15.
    const TMapPoint points[] = {
        {176, 201}, {176, 201}, {180, 203}, {187, 203}, {187, 203}, {187, 203}, {187, 203}, {187, 204},
        {187, 203}, {187, 203}, {187, 203}, {187, 202}, {187, 203}, {186, 203}, {188, 170}, {187, 170},
    };
    for (int stage = 0; stage < int(std::size(points)); ++stage) {
        EXPECT_EQ(PlantStagePoint(stage).x, points[stage].x) << "f" << stage;
        EXPECT_EQ(PlantStagePoint(stage).y, points[stage].y) << "f" << stage;
    }
}

TEST(MapPulse, RisesToItsTopFallsToItsBottomAndTurns) {
    TMapPulse pulse;
    std::vector<int> turns;
    int direction = pulse.direction;
    // After the first climb each leg is 120 long, between 150 and 30. The 520 frames cover that
    // climb and three legs, which makes four turns, and end before a fifth.
    for (int frame = 0; frame < 520; ++frame) {
        PulseStep(pulse, 0.01);
        EXPECT_GE(pulse.value, 0);
        EXPECT_LE(pulse.value, 150);
        // The value is noted in the very step that turns, so the list also proves that the pulse
        // stops exactly on its limits and does not overshoot.
        if (pulse.direction != direction) turns.push_back(pulse.value);
        direction = pulse.direction;
    }
    EXPECT_EQ(turns, (std::vector<int>{150, 30, 150, 30}));
    pulse = {};
    PulseStep(pulse, 0.5);  // a long frame goes at once as far as it may
    EXPECT_EQ(pulse.value, 50);
}

}  // namespace
}  // namespace tortivane::test
