/*
 * Sprites for the end of a lesson. A flying ingredient aims its centre at the recipe's point in
 * the cake, flies there in a straight line with a particle trail, and reports to the school as it
 * dies. A cake places itself by its recipe, creates its tablet as a separate sprite, and keeps the
 * tablet's highlight in step with the pointer.
 */
#include "cookschool/CookSchoolCakes.h"

#include <cmath>

#include "cookschool/CookSchool.h"
#include "shell/Form1.h"

namespace tortivane {

namespace {

constexpr int CakeDepth = 70;
constexpr double FlightSpeed = 700.0;  // over 800 pixels; every ingredient takes the same time

}  // namespace

// ---------------------------------------------------------------------------------------

TCookSchool_FlyingIngredient::TCookSchool_FlyingIngredient(TCookSchool& school, int ingredient, float x, float y, int z)
    : TSprite(*school.form.SpriteEngine), type(ingredient), school_(school) {
    SetName("flying_ingredient");
    SetImageName(IngredientImageName(ingredient));
    SetX(x);
    SetY(y);
    SetZ(z);
    const double w = ImageVisibleWidth(), h = ImageVisibleHeight();
    targetX = school.recipe.cakeLeft + school.recipe.flyToX - w / 2;
    targetY = school.recipe.cakeTop + school.recipe.flyToY - h / 2;
    const double dx = targetX - x, dy = targetY - y;
    const double distance = std::hypot(dx, dy);
    // Speed grows with distance: 800 pixels go at 700 a second and 400 at 350, so both take about
    // 1.14 s.
    speed = FlightSpeed * distance / 800.0;
    // Handled apart so that a start right on the target is not divided by a distance of 0; Move
    // then lands it on its first frame, as 0 >= 0.
    if (dx == 0 || dy == 0) {
        dirX = dx == 0 ? 0 : (dx > 0 ? 1 : -1);
        dirY = dy == 0 ? 0 : (dy > 0 ? 1 : -1);
    } else {
        dirX = dx / distance;
        dirY = dy / distance;
    }
    trail_ = school.form.ParticleManager->SpawnByName("ingredient.pss", {float(x + w / 2), float(y + h / 2)});
    // The general particle pass leaves it alone: the ingredient draws its own trail.
    trail_.SetName("dontpaint");
}

void TCookSchool_FlyingIngredient::Move(float delta) {
    const double step = speed * delta;
    const double w = ImageVisibleWidth(), h = ImageVisibleHeight();
    // Arrival by the distance left along the path, so that near and far ingredients (all
    // flying for the same time) land in the same frame.
    const double left = std::hypot(targetX - X(), targetY - Y());
    if (step >= left) {
        trail_.Stop(false);
        Dead();
        school_.IngredientArrived(targetX + w / 2, targetY + h / 2);
        return;
    }
    SetX(float(X() + dirX * step));
    SetY(float(Y() + dirY * step));
    trail_.SetPosition({float(X() + w / 2), float(Y() + h / 2)});
}

void TCookSchool_FlyingIngredient::Draw() {
    // The trail goes first so that the ingredient is painted over it.
    trail_.Draw(Engine().Canvas(), 0, 0);
    TSprite::Draw();
}

// ---------------------------------------------------------------------------------------

TCookSchool_Cake::TCookSchool_Cake(TCookSchool& school, int cakeNumber)
    : TSprite(*school.form.SpriteEngine), cake(cakeNumber), school_(school) {
    SetName("cake");
    SetImageName(CakeImageName(cakeNumber));
    const TCookSchool_Level& place = Recipe(cakeNumber);
    SetX(float(place.cakeLeft));
    SetY(float(place.cakeTop));
    SetZ(CakeDepth);
    auto* table = new TCookSchool_CakeTable(*school.form.SpriteEngine, CakeDepth + 2);
    // Read after the table's constructor has set its image, so that the tablet's lower edge can be
    // put on the shelf line.
    const int height = table->ImagePatternHeight();
    tabletLeft = float(place.cakeLeft - 10);
    tabletTop = float(ShelfLine(cakeNumber) - height);
    table->SetX(tabletLeft);
    table->SetY(tabletTop);
    tablet = table;
}

bool TCookSchool_Cake::TabletAt(float x, float y) const {
    // 27 by 23 pixels, measured from the tablet's corner. CookSchoolDump.cpp presses 23 in and 23
    // down, so keep that point inside when changing these numbers.
    return x >= tabletLeft + 10 && x <= tabletLeft + 37 && y >= tabletTop + 12 && y <= tabletTop + 35;
}

void TCookSchool_Cake::Move(float) {
    const TForm1& form = school_.form;
    hovered = school_.board.phase == cpCakeMade && TabletAt(float(form.MouseX), float(form.MouseY));
}

void TCookSchool_Cake::Draw() {
    TSprite::Draw();
    if (TCookSchool_CakeTable* table = tablet.Get()) table->SetPatternIndex(hovered ? 1 : 0);
}

TCookSchool_CakeTable::TCookSchool_CakeTable(TSpriteEngine& engine, int z) : TSprite(engine) {
    SetName("caketable");
    SetImageName("caketable");
    SetZ(z);
}

// Stays where the cake put it; the cake's Draw picks its pattern.
void TCookSchool_CakeTable::Move(float) {}

}  // namespace tortivane
