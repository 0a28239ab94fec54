// The sprite classes of the play screens: the placed objects of a hidden-object scene,
// what a press leaves behind, the scene's background, and the still pictures and the
// cursor that the other screens share.
#pragma once

#include <string>

#include "play/MapLoader.h"
#include "shell/video/AsphyreSprite.h"

namespace tortivane {

class TForm1;

// The per-pixel test of the scene's objects and of the sprite buttons: the offsets (dx,
// dy) from the picture's top left lie strictly inside its visible size, and the pixel of
// the picture's first texture at the offsets rounded (half to even; one that rounds up to
// the edge reads the last column or row) has an alpha above the hit threshold.
bool ImagePixelHit(const TAsphyreImage* image, float dx, float dy);

// A placed object that can be hit.
class TClickItem : public TAnimatedSprite {
public:
    TClickItem(TForm1& form, const TObjectInfo& object, int objectIndex);
    void Move(float delta) override;

    // Whether a press at (x, y) lands on the object's picture. A dead object (found, or
    // gone with its mode) takes no press, even before the engine frees it.
    bool HitAt(float x, float y) const;

    TObjectInfo info;      // the object as placed; the plural names are not kept
    int objectIndex = 0;   // its place in the level file
    bool hovered = false;  // the last hit test's result
    bool pressed = false;  // cleared by every Move and by the mouse's release
    int itemValue = 0;     // the object index of a searchable object, else its kind

protected:
    TForm1& form_;

private:
    // The picture, looked up once: it stays loaded as long as the scene's sprites live.
    mutable const TAsphyreImage* hitImage_ = nullptr;
};

// The hovered flag from where the pointer is now.
void HitTestItem(const TForm1& form, TClickItem& item);

// Kind 1: an object the find list may ask for.
class TSearchItem : public TClickItem {
public:
    TSearchItem(TForm1& form, const TObjectInfo& object, int objectIndex);
};

// Kind 5: the ticket to the cook school. It shines every five seconds.
class TBonusItem : public TClickItem {
public:
    TBonusItem(TForm1& form, const TObjectInfo& object, int objectIndex);
    void Move(float delta) override;
    double shineTimer = 4.0;
};

// Kind 3: scenery in front that catches presses (they count as wrong).
class TBackgroundItem : public TClickItem {
public:
    TBackgroundItem(TForm1& form, const TObjectInfo& object, int objectIndex);
};

// Kind 4: scenery that presses go through.
class TBackgroundPassiveItem : public TClickItem {
public:
    TBackgroundPassiveItem(TForm1& form, const TObjectInfo& object, int objectIndex);
};

// A found object's picture popping out: it grows from its top left, holds, shrinks away.
class TFlyingItem : public TSprite {
public:
    TFlyingItem(TSpriteEngine& engine, const std::string& imageName, float x, float y);
    void Move(float delta) override;
    int state = 1;  // 1 growing, 0 holding, -1 shrinking
    double holdTimer = 0;
};

// The mark of a wrong press, centred on it: it brightens, then fades away.
class TClickResult : public TSprite {
public:
    TClickResult(TSpriteEngine& engine, float centreX, float centreY);
    void Move(float delta) override;
    int direction = 1;  // 1 brightening, -1 fading
};

// The scene's background picture.
class TBack : public TSprite {
public:
    TBack(TSpriteEngine& engine, const TMapInfo& header);
};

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
