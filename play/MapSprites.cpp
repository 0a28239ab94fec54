/*
 * Builds the town map for the current level, draws the buildings' lights and signs, and turns a
 * click into a choice. BuildMapSprites reads the map file into the form's TownMap, puts down the
 * town picture and then makes the building sprites, which work out their sign layout once, in the
 * constructor. The open buildings share one pulsing light, form.MapPulse, which PulseStep advances
 * once a frame. SelectPlace stores the chosen value in the form and starts a fade-out; the map
 * state reads that value only when the fade has ended.
 */
#include "play/MapSprites.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "play/LevelMap.h"
#include "play/ScenePreparation.h"
#include "shell/Form1.h"

namespace tortivane {

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr const char* MapFile = "data\\map.map";
constexpr uint32_t NameColour = 0xFF000000;
constexpr int NameFont = 14;

// The id range is inclusive at both ends, so one row can serve several plant stages: 208 to 211
// all glow at (186, 192).
struct TGlowRow {
    int firstId, lastId;
    TMapPoint glow;
};

// The glow pictures' places: the scene buildings, the cook school and the plant's stages.
constexpr TGlowRow GlowTable[] = {
    {101, 101, {274, 324}}, {102, 102, {188, 299}}, {103, 103, {-11, -11}}, {104, 104, {-11, 177}},
    {105, 105, {392, 347}}, {106, 106, {394, -11}}, {107, 107, {89, 455}},  {108, 108, {33, 327}},
    {109, 109, {28, 127}},  {110, 110, {333, 420}}, {111, 111, {502, 441}}, {112, 112, {450, 101}},
    {113, 113, {125, 182}}, {114, 114, {432, 433}}, {115, 115, {394, 233}}, {116, 116, {313, 219}},
    {117, 117, {307, 36}},  {118, 118, {229, 102}}, {119, 119, {213, 9}},   {120, 120, {64, -11}},
    {198, 198, {454, 331}}, {200, 201, {194, 190}}, {202, 202, {185, 192}}, {203, 203, {182, 194}},
    {204, 204, {195, 192}}, {205, 205, {182, 190}}, {206, 206, {183, 191}}, {207, 207, {187, 192}},
    {208, 211, {186, 192}}, {212, 213, {183, 191}}, {214, 214, {182, 159}},
};

// A row counts only when both the id and the level match, so a building may have several rows: 108
// has its sign at (19, 448) in levels 1 and 15 and at (107, 297) in level 8.
struct TSignRow {
    int id;
    TMapPoint sign;
    std::initializer_list<int> levels;  // counted from 1
};

// Signs moved off their building's default place in the levels where that building is open
// beside another whose sign would cover it.
const TSignRow SignTable[] = {
    {101, {243, 437}, {6, 11}},     {102, {182, 281}, {5, 10}},     {103, {28, 157}, {2, 9}},
    {104, {7, 316}, {3, 10}},       {105, {336, 286}, {4, 11}},     {106, {406, 89}, {4, 13}},
    {107, {170, 433}, {5, 9, 14}},  {108, {19, 448}, {1, 15}},      {108, {107, 297}, {8}},
    {109, {37, 84}, {7}},           {109, {45, 226}, {13}},         {110, {269, 544}, {3, 8}},
    {111, {427, 563}, {7, 15}},     {112, {445, 83}, {1, 9, 15}},   {113, {76, 140}, {4, 12}},
    {114, {379, 560}, {6, 12}},     {115, {413, 193}, {7, 14}},     {116, {305, 309}, {2}},
    {116, {290, 157}, {10}},        {117, {297, 221}, {3, 12}},     {118, {212, 61}, {5, 13}},
    {119, {233, 5}, {6, 11}},       {120, {83, 84}, {8, 14}},       {198, {402, 462}, {1, 2}},
    {198, {483, 331}, {6}},         {198, {380, 466}, {7}},         {198, {467, 297}, {12}},
    {198, {424, 301}, {15}},
};
constexpr TMapPoint CookSchoolSign{502, 461};

}  // namespace

// False for 198 to 215 inclusive, true for any other number. It does not check that such a
// building exists: 150 passes too.
bool IsScenePlace(int placeId) { return placeId < CookSchoolPlace || placeId > LastPlantPlace + 1; }

TMapPoint PlantStagePoint(int stage) {
    switch (stage) {
    case 0: case 1: return {176, 201};
    case 2: return {180, 203};
    case 7: return {187, 204};
    case 11: return {187, 202};
    case 13: return {186, 203};
    case 14: return {188, 170};
    case 15: return {187, 170};  // the last stage, seen only as the renovation ends
    default: return {187, 203};
    }
}

// The first row whose range holds the id wins. An id without a row, such as 215, gets (0, 0).
TMapPoint GlowPoint(int placeId) {
    for (const TGlowRow& row : GlowTable)
        if (placeId >= row.firstId && placeId <= row.lastId) return row.glow;
    return {};
}

// The table comes first, so the cook school has its own spots in levels 1, 2, 6, 7, 12 and 15 and
// the fixed one elsewhere. Building 116 stands at (305, 309) in level 2; in level 5, with its
// picture at (300, 200), it falls through to (306, 165).
TMapPoint SignPoint(int placeId, int levelNumber, int x, int y) {
    for (const TSignRow& row : SignTable)
        if (row.id == placeId && std::find(row.levels.begin(), row.levels.end(), levelNumber) != row.levels.end())
            return row.sign;
    if (placeId == CookSchoolPlace) return CookSchoolSign;
    return {double(x + 6), double(y - 35)};
}

TSignLayout LayoutSign(int placeId, int levelNumber, int x, int y, int width, int height, double signWidth,
                       double signHeight) {
    TSignLayout layout;
    layout.sign = SignPoint(placeId, levelNumber, x, y);
    const TMapPoint& sign = layout.sign;
    // Both points give the middle of a text, not its left edge; Draw centres on them. A scene's
    // name is centred 60 pixels in, leaving the right part of the board to the count at 125; other
    // signs show no count, so their name takes the middle.
    layout.namePoint = {IsScenePlace(placeId) ? sign.x + 60 : sign.x + std::floor(signWidth / 2), sign.y + 9};
    layout.countPoint = {sign.x + 125, sign.y + 9};
    const TMapPoint signCentre{sign.x + signWidth / 2, sign.y + signHeight / 2};
    const TMapPoint buildingCentre{x + width / 2.0, y + height / 2.0};
    // atan2 gives the direction from the building to the sign; the quarter turn makes the angle 0
    // when the sign is straight above the building and Pi / 2 when it is straight to the right.
    layout.arrowAngle = std::atan2(signCentre.y - buildingCentre.y, signCentre.x - buildingCentre.x) + Pi / 2;
    // Taking the quarter turn off again gives the plain direction, and the arrow goes 10 pixels
    // from the sign's centre back towards the building. With the sign's centre at (100, 50) and
    // the building's at (100, 200) the angle is 0 and the arrow lands at (100, 60).
    layout.arrow = {signCentre.x - 10 * std::cos(layout.arrowAngle - Pi / 2),
                    signCentre.y - 10 * std::sin(layout.arrowAngle - Pi / 2)};
    return layout;
}

// ---------------------------------------------------------------------------------------
// TMapBack

TMapBack::TMapBack(TSpriteEngine& engine, const TMapInfo& header, int level) : TSprite(engine), levelIndex(level) {
    SetName("mapback");
    SetImageName(header.background);
    SetX(float(header.x));
    SetY(float(header.y));
    SetZ(header.z);
}

// The stage must follow the base call, or the town would cover it. A level without an "f" picture
// shows the plain town.
void TMapBack::Draw() {
    TSprite::Draw();
    TAsphyreImage* stage = Engine().Images().Find("f" + std::to_string(levelIndex));
    if (stage == nullptr) return;
    const TMapPoint at = PlantStagePoint(levelIndex);
    Engine().Canvas().Draw(stage, 0, float(at.x), float(at.y));
}

// ---------------------------------------------------------------------------------------
// TMapPlace

TMapPlace::TMapPlace(TForm1& form, const TObjectInfo& object, int index, int value, bool isActive)
    : TClickItem(form, object, index), active(isActive), placeValue(value) {
    SetName("place");
    itemValue = object.kind;
    // The town's picture shows the building; its own picture is only where it is hit.
    visible = false;
    const int id = object.kind;
    const bool scene = IsScenePlace(id);
    glowImage = object.image + "_glow";
    signImage = scene ? "map_label" : "map_label2";
    glow = GlowPoint(id);
    const TAsphyreImage* signPicture = form.Images.Find(signImage);
    // The sign table counts levels from 1, the form from 0. A sign picture that is not found
    // counts as 0 x 0, so the layout still gets usable numbers.
    const TSignLayout layout =
        LayoutSign(id, form.CurrentLevelIndex + 1, object.x, object.y, ImagePatternWidth(), ImagePatternHeight(),
                   signPicture ? signPicture->PatternWidth() : 0, signPicture ? signPicture->PatternHeight() : 0);
    sign = layout.sign;
    namePoint = layout.namePoint;
    countPoint = layout.countPoint;
    arrow = layout.arrow;
    arrowAngle = layout.arrowAngle;
}

// The place value indexes SceneStates only after the range check, as the cook school and the plant
// carry 98 and 99 there. Draw takes -1 as "no count", while 0 is a real count and is shown.
int TMapPlace::Count() const {
    if (!IsScenePlace(info.kind) || placeValue < 0 || placeValue >= SceneSlotCount) return -1;
    return form_.SceneStates[size_t(placeValue)].elementsToFind;
}

std::string TMapPlace::PlaceName() const {
    return form_.VersionParams.Language == 1 ? info.russianName : info.englishName;
}

// Hover is tested only for an open building on the map with no fade running, and then holds the
// light at full strength. During a fade the light just follows the pulse.
void TMapPlace::Move(float delta) {
    TClickItem::Move(delta);
    if (form_.ScreenState == ssMap && !form_.Fade.Running()) {
        if (!active) return;
        HitTestItem(form_, *this);
        if (hovered) {
            glowAlpha = 255;
            return;
        }
    }
    glowAlpha = form_.MapPulse.value;
}

void TMapPlace::Draw() {
    if (!active) return;
    TAsphyreCanvas& canvas = Engine().Canvas();
    TAsphyreImages& images = Engine().Images();
    // The clamp comes before the narrowing to a byte, where 256 would otherwise wrap to 0 and put
    // the light out.
    if (TAsphyreImage* light = images.Find(glowImage))
        canvas.DrawAlpha(light, 0, float(glow.x), float(glow.y), uint8_t(std::clamp(glowAlpha, 0, 255)));
    if (TAsphyreImage* pointer = images.Find("map_arrow"))
        canvas.DrawRotate(pointer, 0, float(arrow.x), float(arrow.y), float(arrowAngle), 1, 1, 0xFFFFFFFF);
    if (TAsphyreImage* board = images.Find(signImage)) canvas.Draw(board, 0, float(sign.x), float(sign.y));
    TAsphyreFont* font = form_.Fonts.Item(NameFont);
    if (font == nullptr) return;
    const auto centred = [&](const std::string& text, const TMapPoint& at) {
        // Rounding down keeps the text on whole pixels: a name 41 wide centred on 100 starts at
        // 79, not 79.5.
        font->TextOut(canvas, text, float(std::floor(at.x - font->TextWidth(text) / 2.0)), float(at.y), NameColour);
    };
    centred(PlaceName(), namePoint);
    const int count = Count();
    if (count >= 0) centred(std::to_string(count), countPoint);
}

// ---------------------------------------------------------------------------------------

bool BuildMapSprites(TForm1& form) {
    // The form owns the loader until MapLeave resets it, after the sprites have been killed.
    form.TownMap = TOwnedPart<TMapLoader>(new TMapLoader, [](TMapLoader* map) { delete map; });
    TMapLoader& map = *form.TownMap;
    if (!LoadLevelFile(form, map, MapFile)) return false;
    const int level = form.CurrentLevelIndex;
    new TMapBack(*form.SpriteEngine, map.info, level);
    const TPlayerRecord& player = form.CurrentPlayer();
    // With a level outside the table there is no location, and the search below then opens no
    // scene building.
    const TLocation* location = level >= 0 && level < LocationSlotCount ? &form.LocationsInfo[size_t(level)] : nullptr;
    for (int i = 0; i < int(map.objects.size()); ++i) {
        const TObjectInfo& object = map.objects[size_t(i)];
        const int id = object.kind;
        if (player.renovationUnlocked != 0) {
            // Once the renovation is unlocked, the one open building is the plant at the level's
            // stage, id 204 for level index 4. The others are made closed, so they neither draw
            // nor react.
            const bool plant = id == FirstPlantPlace + level;
            new TMapPlace(form, object, i, plant ? RenovationValue : NoPlaceValue, plant);
            continue;
        }
        int value = NoPlaceValue;
        // The place value is the position of the scene in the location's list, which Count and
        // ScenePlaceOf later take as the scene slot. If an id were listed twice, the later
        // position would win.
        for (int scene = 0; location != nullptr && scene < location->sceneCount; ++scene)
            if (location->places[size_t(scene)].placeId == id) value = scene;
        const bool open = value != NoPlaceValue;
        if (id != CookSchoolPlace) new TMapPlace(form, object, i, value, open);
        if (player.ticketFound != 0) {
            if (id == CookSchoolPlace) new TMapPlace(form, object, i, CookSchoolValue, true);
            else new TMapPlace(form, object, i, value, open);
        }
    }
    return true;
}

void SelectPlace(TForm1& form, TMapPlace& place) {
    // A choice made during a fade would replace the one the fade is already carrying out.
    if (form.Fade.Running()) return;
    place.pressed = true;
    if (!place.active) return;
    form.PendingAction = 1;
    form.ChosenPlaceValue = place.placeValue;
    // A scene slot only for scene buildings; the cook school leaves 98 here and the plant 99.
    form.CurrentSceneIndex = place.placeValue;
    // Closing the place also takes its glow, arrow and sign off the map while the fade runs.
    place.active = false;
    place.hovered = false;
    form.StartFade(true, false, 100, 0, 180);
}

// The value runs up and down between the two limits. A step that would reach or pass a limit stops
// on it and turns round: from 250 with an upper limit of 255 and a step of 10 it becomes 255, and
// the next frame goes down.
void PulseStep(TMapPulse& pulse, double delta) {
    // Rounded to whole steps, so a product below 0.5 leaves the light where it is for that frame.
    const int step = int(std::lround(pulse.speed * delta));
    if (pulse.direction > 0) {
        if (pulse.value + step < pulse.upper) {
            pulse.value += step;
        } else {
            pulse.value = pulse.upper;
            pulse.direction = -1;
        }
    } else if (pulse.value - step > pulse.lower) {
        pulse.value -= step;
    } else {
        pulse.value = pulse.lower;
        pulse.direction = 1;
    }
}

}  // namespace tortivane
