#include "play/GameClasses.h"

#include "shell/platform/Images.h"

namespace tortivane {

TMenuSprite::TMenuSprite(TSpriteEngine& engine, const std::string& imageName) : TSprite(engine) {
    SetImageName(imageName);
    SetZ(500);
    SetAlpha(0);
}

void TMenuSprite::Move(float) {}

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
    Engine().Canvas().DrawColor(image, PatternIndex(), float(int(X()) + 1), float(int(Y()) + 3), 0x6F000000);
    TAnimatedSprite::Draw();
}

}  // namespace tortivane
