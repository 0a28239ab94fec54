// The renovation's sprites: the picture, the plant with its stages and the frame behind
// the tiles; the tiles and their shadows, drawn from the puzzle's data; the finished
// picture that flies into the plant.
#pragma once

#include <functional>

#include "shell/video/AsphyreSprite.h"

namespace tortivane {

struct TPuzzle;
class TRenovation;

// The picture, the frame and the plant. The plant draws the level's stage and the next
// one over the town, cross-fading between them once the finished picture has arrived.
class TExtraGame2_Back : public TSprite {
public:
    TExtraGame2_Back(TSpriteEngine& engine, const std::string& image, int x, int y, int depth, int levelIndex);
    void Move(float delta) override;
    void Draw() override;

    bool plant = false;
    double alphaSpeed = 500;  // per second
    int fadeMode = 0;         // 0 none, 1 fade out, 2 fade in
    int levelIndex = 0;
    double oldStageAlpha = 255, newStageAlpha = 0;
    bool crossFade = false;
    double alphaValue = 255;  // the alpha with its fractions
};

// Tile `index` of the puzzle: drawn turned and scaled about its centre while it is to
// place, plain and a little darker once locked in. It moves with the sprites, so a tile
// let go under a hint pop-up still flies home.
class TEG2Item : public TSprite {
public:
    TEG2Item(TSpriteEngine& engine, const TRenovation& renovation, int index, const std::string& image);
    void Move(float delta) override;
    void Draw() override;
    int index = 0;
    // One frame of the tile's own motion (the puzzle's, given by its owner).
    std::function<void(int index, double delta)> mover;

private:
    const TRenovation& renovation_;
};

// The shadow under a carried tile: the tile's picture, black, a little down and right.
class TShadow : public TSprite {
public:
    TShadow(TSpriteEngine& engine, const TRenovation& renovation, int index, const std::string& image);
    void Draw() override;
    int index = 0;

private:
    const TRenovation& renovation_;
};

// The finished picture: fades in over the picture, holds, then spins and shrinks into the
// plant. Its steps are the completion's (PuzzleCompletion).
class TLC_Image : public TSprite {
public:
    TLC_Image(TSpriteEngine& engine, const std::string& image, double centreX, double centreY);
    void Draw() override;

    double centreX = 0, centreY = 0;
    double alphaValue = 0;
    double fadeSpeed = 100;  // per second
    double holdTime = 1.0;
    int phase = 0;           // 0 fading in and holding, 1 waiting for the picture to go, 2 flying
    double directionX = 0, directionY = 0;
    double scale = 1.0;
};

}  // namespace tortivane
