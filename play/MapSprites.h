// The town map's sprites: the painted town with the plant's stage of the level, and the
// buildings that can be entered, with their glow, arrow, sign, name and count.
#pragma once

#include <string>

#include "play/GameClasses.h"

namespace tortivane {

class TForm1;
struct TMapPulse;

// Place ids of the town map's buildings.
inline constexpr int FirstScenePlace = 101, LastScenePlace = 120;
inline constexpr int CookSchoolPlace = 198;
inline constexpr int FirstPlantPlace = 200, LastPlantPlace = 214;
// Place values: what a building opens.
inline constexpr int CookSchoolValue = 98, RenovationValue = 99, NoPlaceValue = -1;

// The town's picture and, over it, the plant's stage of the level.
class TMapBack : public TSprite {
public:
    TMapBack(TSpriteEngine& engine, const TMapInfo& header, int levelIndex);
    void Draw() override;
    int levelIndex = 0;
};

// Where the plant's stage "f0" to "f15" stands (the map shows the level's stage, the
// renovation that stage and the next).
struct TMapPoint {
    double x = 0, y = 0;
};
TMapPoint PlantStagePoint(int stage);

// The glow and the sign of a building: the glow's place by id, the sign's by id and
// level (1-based), (X + 6, Y - 35) of the building where the table has none.
TMapPoint GlowPoint(int placeId);
TMapPoint SignPoint(int placeId, int levelNumber, int x, int y);

// Whether a place id is a scene's building: its sign is "map_label" and shows the count.
bool IsScenePlace(int placeId);

// A building's sign with its name and count, and the arrow from the sign to the building,
// for the building's picture at (x, y), width x height, and its sign picture's size.
struct TSignLayout {
    TMapPoint sign, namePoint, countPoint, arrow;
    double arrowAngle = 0;  // radians
};
TSignLayout LayoutSign(int placeId, int levelNumber, int x, int y, int width, int height, double signWidth,
                       double signHeight);

class TMapPlace : public TClickItem {
public:
    TMapPlace(TForm1& form, const TObjectInfo& object, int objectIndex, int value, bool active);
    void Move(float delta) override;
    void Draw() override;

    bool active = false;
    int placeValue = NoPlaceValue;
    std::string glowImage, signImage;
    TMapPoint glow, sign, namePoint, countPoint, arrow;
    double arrowAngle = 0;  // radians
    int glowAlpha = 0;
    // The elements the scene still asks for; -1 for the cook school and the plant.
    int Count() const;
    std::string PlaceName() const;
};

// The map's sprites for the current level and campaign flags (the map file is loaded
// into the window's TownMap). False when the map file cannot be read (the fatal box is up).
bool BuildMapSprites(TForm1& form);

// A click on a hovered building: an open one fades the map out to be entered.
void SelectPlace(TForm1& form, TMapPlace& place);

// One frame of the buildings' breathing light.
void PulseStep(TMapPulse& pulse, double delta);

}  // namespace tortivane
