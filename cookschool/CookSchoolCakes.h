// The end of a lesson: the ingredients flying from the full slots into the cake, and the
// cakes on the shelf, each with the tablet that opens its recipe.
#pragma once

#include "particles/XParticles.h"
#include "shell/video/AsphyreSprite.h"

namespace tortivane {

class TCookSchool;
class TCookSchool_CakeTable;

class TCookSchool_FlyingIngredient : public TSprite {
public:
    TCookSchool_FlyingIngredient(TCookSchool& school, int type, float x, float y, int z);
    void Move(float delta) override;
    void Draw() override;

    int type;
    double targetX = 0, targetY = 0;
    double speed = 0;
    double dirX = 0, dirY = 0;

private:
    TCookSchool& school_;
    TXParticleHandle trail_;
};

class TCookSchool_Cake : public TSprite {
public:
    TCookSchool_Cake(TCookSchool& school, int cake);
    void Move(float delta) override;
    void Draw() override;
    // Whether (x, y) lies on the tablet's click rectangle.
    bool TabletAt(float x, float y) const;

    int cake;
    bool hovered = false;
    float tabletLeft = 0, tabletTop = 0;
    TSpriteHandleOf<TCookSchool_CakeTable> tablet;

private:
    TCookSchool& school_;
};

class TCookSchool_CakeTable : public TSprite {
public:
    TCookSchool_CakeTable(TSpriteEngine& engine, int z);
    void Move(float delta) override;
};

}  // namespace tortivane
