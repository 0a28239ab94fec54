// The sprite buttons on the panel of the play modes: the map button and the advice
// icons, on the common TMikeButton; and SetPlayButtons, which the overlays and the mode
// changes use to switch a play mode's buttons on and off.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "shell/video/AsphyreSprite.h"

namespace tortivane {

class TForm1;

class TMikeButton : public TAnimatedSprite {
public:
    TMikeButton(TForm1& form, const std::string& imageName, float x, float y, int z);
    void Move(float delta) override;
    void Draw() override;
    // Sets hovered from where the pointer is now.
    virtual void HoverTest();
    virtual void Click();

    std::string caption;  // drawn in black on the pattern, when there is one
    int fontNumber = 0;
    bool enabled = true;
    bool hovered = false;
    bool clicked = false;
    int hoverMode = 0;  // 0 the picture's own pixels, 1 its rectangle
    int glowMode = 0;   // 0 hovered shows pattern 1, 1 hovered shows the glow picture
    std::string glowImage;
    float glowX = 0, glowY = 0;
    bool glowVisible = false;

    // Whether (x, y) is on the button's picture placed at (left, top), by its hover mode.
    bool PictureAt(float x, float y, float left, float top) const;

protected:
    // The same for the pointer.
    bool PointerOn(float left, float top) const;

    TForm1& form_;
};

// Back to the town map: pressed in a scene, the renovation or the cook school, it fades
// the mode out with pending action 0.
class TBMap : public TMikeButton {
public:
    explicit TBMap(TForm1& form);
    void Move(float delta) override;
    void Click() override;
    // The hover as Move finds it: never while a fade runs or the button is disabled.
    void RefreshHover();
    // Whether the pointer at (x, y) would hover it.
    bool WouldHover(float x, float y) const;
};

// The player's advices: up to four icons spread evenly over the button's row.
class TBAdvice : public TMikeButton {
public:
    static constexpr int Maximum = 4;
    static constexpr double RowWidth = 132.0;

    TBAdvice(TForm1& form, int adviceCount);
    void Move(float delta) override;
    void Draw() override;
    void HoverTest() override;
    void Click() override;

    struct TIcon {
        bool present = false;
        bool hovered = false;
    };
    int count = 0;
    std::array<TIcon, Maximum> icons{};
    // The cook school's own advice: whether its icons can be hovered now (not while the
    // cake is made), and the advice itself, false when the school forbids it just then.
    std::function<bool()> cookSchoolHover;
    std::function<bool()> cookSchoolAdvice;

    // Left edge of the icon in `slot`; only meaningful while it is present.
    float IconLeft(int slot) const;
    // The slot of the icon the pointer at (x, y) would hover; -1 for none.
    int IconAt(float x, float y) const;
};

// Enables or disables the pause and menu buttons of play mode `mode` (0 map, 1 scene,
// 2 renovation, 4 cook school) and the map button.
void SetPlayButtons(TForm1& form, int mode, bool enabled);
// Whether an overlay closing over play mode `mode` lets it play on (its buttons enabled,
// the clock running): not the renovation once its last tile is in, whose clock has
// stopped and whose map button stays off until it hands over to the next level.
bool PlayModeResumes(const TForm1& form, int mode);

}  // namespace tortivane
