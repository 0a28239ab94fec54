/*
 * Draws the renovation from state that is changed elsewhere. Tile and shadow sprites look their
 * tile up in the shared puzzle at each draw, so a change there shows without telling the sprite.
 * The backdrop and the finished picture draw from their own fields instead. The only motion
 * started here is a tile's mover, which its owner supplies.
 */
#include "extragames/RenovationSprites.h"

#include <algorithm>
#include <cmath>

#include "extragames/Renovation.h"
#include "play/MapSprites.h"
#include "shell/platform/Images.h"

namespace tortivane {

namespace {

// The plant draws stages level and level + 1, so the last picture asked for is f15.
constexpr int LastStageLevel = 14;

// Packs alpha into the top byte and the same level into the three colour bytes: Grey(240, 255) is
// 0xFFF0F0F0. Only alpha is clamped; a level outside 0 to 255 would spill into the neighbouring
// bytes.
TColor Grey(int level, int alpha) {
    return (uint32_t(std::clamp(alpha, 0, 255)) << 24) | (uint32_t(level) << 16) | (uint32_t(level) << 8) | uint32_t(level);
}

const TPuzzleTile* TileOf(const TRenovation& renovation, int index) {
    if (index < 0 || index >= renovation.puzzle.Count()) return nullptr;
    return &renovation.puzzle.tiles[size_t(index)];
}

}  // namespace

TExtraGame2_Back::TExtraGame2_Back(TSpriteEngine& engine, const std::string& image, int x, int y, int depth,
                                   int level)
    : TSprite(engine), levelIndex(level) {
    SetName("backgame");
    SetImageName(image);
    SetX(float(x));
    SetY(float(y));
    SetZ(depth);
}

// Empty on purpose of the override: the base class's Move does not run, and the fade fields are
// not advanced here.
void TExtraGame2_Back::Move(float) {}

void TExtraGame2_Back::Draw() {
    TAsphyreCanvas& canvas = Engine().Canvas();
    if (!plant) {
        TSprite::Draw();
        return;
    }
    // The town lies on the black of the cleared frame, the lowest of all sprites: its
    // alpha is drawn as a shade of the opaque picture, the same pixels without a blend.
    if (TAsphyreImage* town = Image(); town && visible) {
        // At alpha 150 a colour value of 200 becomes about 200 * 150 / 255 = 118, just what
        // blending over black gives.
        const int shade = std::clamp(Alpha(), 0, 255);
        canvas.DrawColor(town, 0, X(), Y(), Grey(shade, 255), fxNone);
    }
    // Outside these levels the town is still drawn, but without stages.
    if (levelIndex < 0 || levelIndex > LastStageLevel) return;
    const auto stage = [&](int number, double alpha) {
        TAsphyreImage* image = Engine().Images().Find("f" + std::to_string(number));
        // Rounded before the test, so an alpha of 0.4 draws nothing and 254.6 draws as 255.
        const int rounded = int(std::nearbyint(alpha));
        if (image == nullptr || rounded <= 0) return;
        const TMapPoint at = PlantStagePoint(number);
        canvas.DrawAlpha(image, 0, float(at.x), float(at.y), uint8_t(std::min(rounded, 255)));
    };
    // The new stage goes over the old one. With the starting alphas of 255 and 0, only the old one
    // is drawn.
    stage(levelIndex, oldStageAlpha);
    stage(levelIndex + 1, newStageAlpha);
}

TEG2Item::TEG2Item(TSpriteEngine& engine, const TRenovation& renovation, int tileIndex, const std::string& image)
    : TSprite(engine), index(tileIndex), renovation_(renovation) {
    SetName("egame2_item");
    SetImageName(image);
}

void TEG2Item::Move(float delta) {
    if (mover) mover(index, delta);
}

void TEG2Item::Draw() {
    const TPuzzleTile* tile = TileOf(renovation_, index);
    TAsphyreImage* image = Image();
    if (tile == nullptr || image == nullptr || !tile->visible) return;
    TAsphyreCanvas& canvas = Engine().Canvas();
    if (!tile->toPlace) {
        // DrawColor takes no centre or angle, so for a locked tile x and y must hold the top-left
        // corner, while DrawRotate below takes them as the centre.
        canvas.DrawColor(image, 0, float(tile->x), float(tile->y), Grey(240, 255));
        return;
    }
    canvas.DrawRotate(image, 0, float(tile->x), float(tile->y), float(AngleOfTurns(tile->quarterTurns)),
                      float(tile->scale), float(tile->scale), Grey(255, 255));
}

TShadow::TShadow(TSpriteEngine& engine, const TRenovation& renovation, int tileIndex, const std::string& image)
    : TSprite(engine), index(tileIndex), renovation_(renovation) {
    SetName("shadow");
    SetImageName(image);
}

void TShadow::Draw() {
    const TPuzzleTile* tile = TileOf(renovation_, index);
    TAsphyreImage* image = Image();
    // The shadow sprite exists as long as its tile but shows only during a carry.
    if (tile == nullptr || image == nullptr || !tile->carried) return;
    // The offset stays 4 pixels whatever the tile's turn or scale, so the shadow always falls the
    // same way.
    Engine().Canvas().DrawRotate(image, 0, float(tile->x + 4), float(tile->y + 4),
                                 float(AngleOfTurns(tile->quarterTurns)), float(tile->scale), float(tile->scale),
                                 Grey(0, 100));
}

TLC_Image::TLC_Image(TSpriteEngine& engine, const std::string& image, double x, double y)
    : TSprite(engine), centreX(x), centreY(y) {
    SetName("lc_image");
    SetImageName(image);
    SetZ(140);
}

void TLC_Image::Draw() {
    TAsphyreImage* image = Image();
    const int alpha = int(std::nearbyint(alphaValue));
    // alphaValue starts at 0, so the picture is unseen until its fade begins; Grey clamps values
    // above 255.
    if (image == nullptr || alpha <= 0 || scale <= 0) return;
    Engine().Canvas().DrawRotate(image, 0, float(centreX), float(centreY), angle, float(scale), float(scale),
                                 Grey(255, alpha));
}

}  // namespace tortivane
