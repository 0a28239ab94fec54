// Sprite classes shared by the screens: still pictures and the game's own cursor.
#pragma once

#include "shell/AsphyreSprite.h"

namespace tortivane {

// A still picture: depth 500, alpha 0 at creation, never moves.
class TMenuSprite : public TSprite {
public:
    TMenuSprite(TSpriteEngine& engine, const std::string& imageName);
    void Move(float delta) override;
};

// The mouse pointer: follows the mouse, drawn with a soft shadow, never killed by a mode change.
class TCursor : public TAnimatedSprite {
public:
    TCursor(TSpriteEngine& engine, const int& mouseX, const int& mouseY);
    void Move(float delta) override;
    void Draw() override;

private:
    const int& mouseX_;
    const int& mouseY_;
};

}  // namespace tortivane
