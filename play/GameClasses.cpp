/*
 * Sets up the sprites of the play screens and advances them frame by frame. Placed objects share
 * TClickItem: HitAt turns a screen point into an offset from the picture's corner, and
 * ImagePixelHit decides by the pixel there. The flying picture and the wrong-press mark step
 * through their phases in Move, scaled by delta, and end by calling Dead on themselves.
 */
#include "play/GameClasses.h"

#include <algorithm>

#include "play/Rounding.h"
#include "play/SceneEffects.h"
#include "shell/Form1.h"
#include "shell/platform/Images.h"

namespace tortivane {

// The negated range test also turns away a NaN offset, since comparisons with NaN are false. With
// a width of 50, an offset of 49.6 passes the test and rounds to 50, so the min brings it back to
// column 49.
bool ImagePixelHit(const TAsphyreImage* image, float dx, float dy) {
    if (image == nullptr) return false;
    const int width = image->VisibleWidth(), height = image->VisibleHeight();
    if (!(dx > 0 && dx < float(width) && dy > 0 && dy < float(height))) return false;
    const int x = std::min(RoundEven(dx), width - 1);
    const int y = std::min(RoundEven(dy), height - 1);
    return image->Data().AlphaAt(x, y) > HitAlphaThreshold;
}

// ---------------------------------------------------------------------------------------
// The placed objects

TClickItem::TClickItem(TForm1& form, const TObjectInfo& object, int index)
    : TAnimatedSprite(*form.SpriteEngine), objectIndex(index), form_(form) {
    info = object;
    info.russianPlural.clear();
    info.englishPlural.clear();
    SetX(float(object.x));
    SetY(float(object.y));
    SetZ(object.z);
    SetAnim(object.image, 0, 0, true, true, 1.0f, 1);
    visible = true;
    cullRect = {-100, -100, 1000, 1000};
}

void TClickItem::Move(float delta) {
    TAnimatedSprite::Move(delta);
    pressed = false;
}

// The picture is kept from the first successful lookup, so a later change of image would not reach
// the hit test. A null lookup counts as a miss and is tried again on the next call.
bool TClickItem::HitAt(float x, float y) const {
    if (IsDead()) return false;
    if (hitImage_ == nullptr) hitImage_ = Image();
    return ImagePixelHit(hitImage_, x - X(), y - Y());
}

void HitTestItem(const TForm1& form, TClickItem& item) { item.hovered = item.HitAt(float(form.MouseX), float(form.MouseY)); }

TSearchItem::TSearchItem(TForm1& form, const TObjectInfo& object, int index) : TClickItem(form, object, index) {
    itemValue = index;
}

TBonusItem::TBonusItem(TForm1& form, const TObjectInfo& object, int index) : TClickItem(form, object, index) {
    itemValue = object.kind;
}

// The hit test comes before the timer's early return, so hovered is fresh on every frame. The
// frame that uses up the timer still returns, and the shine starts on the next one.
void TBonusItem::Move(float delta) {
    TClickItem::Move(delta);
    HitTestItem(form_, *this);
    if (shineTimer > 0) {
        shineTimer -= delta;
        return;
    }
    const float x = X() + float(form_.Random.Next(RoundEven(ImagePatternWidth())));
    const float y = Y() + float(form_.Random.Next(RoundEven(ImagePatternHeight())));
    StartSceneEffect(form_, "shine.pss", x, y);
    shineTimer = 5.0;
}

TBackgroundItem::TBackgroundItem(TForm1& form, const TObjectInfo& object, int index)
    : TClickItem(form, object, index) {
    itemValue = object.kind;
}

TBackgroundPassiveItem::TBackgroundPassiveItem(TForm1& form, const TObjectInfo& object, int index)
    : TClickItem(form, object, index) {
    itemValue = object.kind;
}

// ---------------------------------------------------------------------------------------
// What a press leaves behind

TFlyingItem::TFlyingItem(TSpriteEngine& engine, const std::string& imageName, float x, float y) : TSprite(engine) {
    SetName("flyingobject");
    SetImageName(imageName);
    SetX(x);
    SetY(y);
    SetZ(300);
    SetDrawMode(2);  // scaled about the top left
}

// Growth runs at 8 a second until the scale reaches 1.8. The hold counts to 8 at 10 a second,
// about 0.8 s, and shrinking from 1.8 to 0.2 takes about 0.2 s.
void TFlyingItem::Move(float delta) {
    TSprite::Move(delta);
    switch (state) {
    case 1:
        if (scaleX < 1.8f) {
            scaleX += 8 * delta;
            scaleY += 8 * delta;
        } else {
            state = 0;
        }
        break;
    case 0:
        if (holdTimer < 8) holdTimer += 10 * delta;
        else state = -1;
        break;
    default:
        // Looks one step ahead so that the scale cannot turn negative: at 1.8, a long frame of 0.3
        // s would subtract 2.4.
        if (scaleX - 8 * delta <= 0.2f) {
            Dead();
        } else {
            scaleX -= 8 * delta;
            scaleY -= 8 * delta;
        }
        break;
    }
}

TClickResult::TClickResult(TSpriteEngine& engine, float centreX, float centreY) : TSprite(engine) {
    SetName("clickresult");
    SetImageName("incorrect");
    SetX(centreX - float(ImagePatternWidth()) / 2);
    SetY(centreY - float(ImagePatternHeight()) / 2);
    SetZ(150);
    SetAlpha(0);
}

// At 10 ms a frame the step is 11: alpha climbs to 242 in 22 frames, which passes 240 and turns
// the direction, and 22 more bring it to 0 and end the sprite.
void TClickResult::Move(float delta) {
    TSprite::Move(delta);
    const int step = RoundEven(1120.0 * delta);
    if (direction == 1) {
        SetAlpha(Alpha() + step);
        if (Alpha() > 240) direction = -1;
    } else {
        SetAlpha(Alpha() - step);
        if (Alpha() < 10) Dead();
    }
}

TBack::TBack(TSpriteEngine& engine, const TMapInfo& header) : TSprite(engine) {
    SetName("backgame");
    SetImageName(header.background);
    SetX(float(header.x));
    SetY(float(header.y));
    SetZ(header.z);
}

// ---------------------------------------------------------------------------------------
// Shared by the screens

TMenuSprite::TMenuSprite(TSpriteEngine& engine, const std::string& imageName) : TSprite(engine) {
    SetImageName(imageName);
    SetZ(500);
    SetAlpha(0);
}

// The empty override keeps the base class's Move from running for still pictures.
void TMenuSprite::Move(float) {}

// The mouse coordinates are held by reference and read on each Move, so the two integers must
// outlive the cursor.
TCursor::TCursor(TSpriteEngine& engine, const int& mouseX, const int& mouseY)
    : TAnimatedSprite(engine), mouseX_(mouseX), mouseY_(mouseY) {
    SetName("cursor");
    SetImageName("cursor");
    SetZ(1000);
    animate = false;
}

void TCursor::Move(float delta) {
    SetX(float(mouseX_));
    SetY(float(mouseY_));
    TAnimatedSprite::Move(delta);
}

void TCursor::Draw() {
    if (!visible) return;
    TAsphyreImage* image = Image();
    // The shadow goes down first, one pixel right and three down, so that the pointer drawn
    // afterwards covers it. It uses the same pattern, so both show the same animation frame.
    Engine().Canvas().DrawColor(image, PatternIndex(), float(int(X()) + 1), float(int(Y()) + 3), 0x6F000000);
    TAnimatedSprite::Draw();
}

}  // namespace tortivane
