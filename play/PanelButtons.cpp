/*
 * Runs the picture buttons of the play panel, the map button and the row of advice icons, and
 * switches the modes' pause and menu buttons. Move refreshes the hover state each frame, Draw
 * shows it, and Click acts on it. TBMap bars hover during a fade, and TBAdvice treats one button
 * as several icons, each with its own hover flag. Leaving a mode is only started here, by a
 * fade-out with PendingAction set first.
 */
#include "play/PanelButtons.h"

#include <algorithm>

#include "gui/GuiButton.h"
#include "play/Advice.h"
#include "play/GameClasses.h"
#include "shell/Form1.h"

namespace tortivane {

// ---------------------------------------------------------------------------------------
// TMikeButton

TMikeButton::TMikeButton(TForm1& form, const std::string& imageName, float x, float y, int z)
    : TAnimatedSprite(*form.SpriteEngine), form_(form) {
    SetName("button");
    SetAnim(imageName, 0, 0, false, true, 0.0f, 0);
    SetX(x);
    SetY(y);
    SetZ(z);
}

// Hover mode 0 asks the picture's own pixels, other modes its visible rectangle without the edges.
// The corner is a parameter so that the advice row can test the same picture at several places.
bool TMikeButton::PictureAt(float x, float y, float left, float top) const {
    const float dx = x - left, dy = y - top;
    if (hoverMode == 0) return ImagePixelHit(Image(), dx, dy);
    return dx > 0 && dx < float(ImageVisibleWidth()) && dy > 0 && dy < float(ImageVisibleHeight());
}

bool TMikeButton::PointerOn(float left, float top) const {
    return PictureAt(float(form_.MouseX), float(form_.MouseY), left, top);
}

void TMikeButton::HoverTest() { hovered = PointerOn(X(), Y()); }

void TMikeButton::Click() { clicked = true; }

void TMikeButton::Move(float delta) {
    TAnimatedSprite::Move(delta);
    if (!enabled) {
        // Pattern 0 is the plain look, 1 the hovered and 2 the disabled one. Returning here skips
        // the hover test, so the hovered flag keeps its last value.
        SetPatternIndex(2);
        return;
    }
    HoverTest();
    if (glowMode == 0) {
        SetPatternIndex(hovered ? 1 : 0);
    } else {
        // The glow shows the hover; the picture only leaves its disabled look.
        if (PatternIndex() == 2) SetPatternIndex(0);
        glowVisible = hovered;
    }
}

void TMikeButton::Draw() {
    TAnimatedSprite::Draw();
    if (!caption.empty()) {
        if (TAsphyreFont* font = form_.Fonts.Item(fontNumber)) {
            const float left = X() + float(ImagePatternWidth() - font->TextWidth(caption)) / 2;
            const float top = Y() + float(ImagePatternHeight() - font->TextHeight(caption)) / 2;
            font->TextOut(Engine().Canvas(), caption, left, top, 0xFF000000);
        }
    }
    if (glowMode == 1 && glowVisible)
        Engine().Canvas().Draw(Engine().Images().Find(glowImage), 0, glowX, glowY);
}

// ---------------------------------------------------------------------------------------
// TBMap

TBMap::TBMap(TForm1& form) : TMikeButton(form, "b_map", 653, 534, 101) {
    glowMode = 1;
    glowImage = "b_map_glow";
    glowX = 653;
    glowY = 534;
}

// The base Move lights the glow on hover even during a fade, so this has to run after it to put
// the light out again.
void TBMap::RefreshHover() {
    if (form_.Fade.Running() || !enabled) {
        hovered = false;
        glowVisible = false;
    } else {
        HoverTest();
        glowVisible = hovered;
    }
}

// The same conditions as RefreshHover for a point of the caller's choice, leaving the button's
// state untouched.
bool TBMap::WouldHover(float x, float y) const {
    return !form_.Fade.Running() && enabled && PictureAt(x, y, X(), Y());
}

void TBMap::Move(float delta) {
    TMikeButton::Move(delta);
    RefreshHover();
}

void TBMap::Click() {
    TMikeButton::Click();
    if (!enabled) return;
    form_.Sound.PlaySound("map");
    const uint8_t state = form_.ScreenState;
    // Only the three modes entered from the map fade out; on the map itself the click just makes
    // its sound. A running fade is left to finish.
    if ((state == ssLevel || state == ssExtraGame || state == ssCookSchool) && !form_.Fade.Running()) {
        form_.PendingAction = 0;
        form_.StartFade(true, false, 100, 0, 180);
    }
}

// ---------------------------------------------------------------------------------------
// TBAdvice

TBAdvice::TBAdvice(TForm1& form, int adviceCount) : TMikeButton(form, "b_advice", 658, 95, 101) {
    // Limited to the slots there are; the icons fill them from the first.
    count = std::clamp(adviceCount, 0, Maximum);
    for (int slot = 0; slot < count; ++slot) icons[size_t(slot)].present = true;
}

// Spreads the icons left evenly over the row: with three the centres lie at 1/4, 2/4 and 3/4 of
// its width. When the first is used, the second slot becomes place 1 of two and moves to 1/3. This
// needs count to equal the number of present icons.
float TBAdvice::IconLeft(int slot) const {
    int place = 0;  // the icon is the place-th present one
    for (int s = 0; s <= slot; ++s) place += icons[size_t(s)].present;
    return float(X() + place * RowWidth / (count + 1) - ImageVisibleWidth() / 2.0);
}

// In the cook school the icons react only while its callback is set and agrees. Where icons
// overlap, the lower slot wins.
int TBAdvice::IconAt(float x, float y) const {
    const bool school = form_.ScreenState == ssCookSchool && cookSchoolHover && cookSchoolHover();
    if (form_.ScreenState != ssLevel && !school) return -1;
    for (int slot = 0; slot < Maximum; ++slot)
        if (icons[size_t(slot)].present && PictureAt(x, y, IconLeft(slot), Y())) return slot;
    return -1;
}

void TBAdvice::HoverTest() {
    const int slot = IconAt(float(form_.MouseX), float(form_.MouseY));
    // With no icon hit the slot is -1, which clears all the flags; otherwise exactly one is set.
    for (int s = 0; s < Maximum; ++s) icons[size_t(s)].hovered = s == slot;
    hovered = slot >= 0;
}

void TBAdvice::Move(float delta) {
    TMikeButton::Move(delta);
    // Needed after the base call, which returns before its own hover test when the button is
    // disabled.
    HoverTest();
}

void TBAdvice::Draw() {
    TAsphyreImage* image = Image();
    if (image == nullptr) return;
    for (int slot = 0; slot < Maximum; ++slot) {
        const TIcon& icon = icons[size_t(slot)];
        if (icon.present) Engine().Canvas().Draw(image, icon.hovered ? 1 : 0, IconLeft(slot), Y());
    }
}

void TBAdvice::Click() {
    TMikeButton::Click();
    const bool school = form_.ScreenState == ssCookSchool && cookSchoolAdvice;
    if (form_.ScreenState != ssLevel && !school) return;
    for (TIcon& icon : icons) {
        if (!icon.present || !icon.hovered) continue;
        if (school) {
            // Advice the school turns down costs nothing: the icon, the player's count and the
            // sound are all skipped.
            if (!cookSchoolAdvice()) continue;
        } else {
            ShowAdvice(form_);
        }
        TPlayerRecord& player = form_.CurrentPlayer();
        player.adviceCount = std::max(player.adviceCount - 1, 0);
        icon.present = false;
        icon.hovered = false;
        // Lowering the count together with the present flag makes IconLeft close the gap at the
        // next draw.
        --count;
        form_.Sound.PlaySound("advice");
    }
}

// ---------------------------------------------------------------------------------------

void SetPlayButtons(TForm1& form, int mode, bool enabled) {
    // Rows follow the play mode number, which is not TPanelMode: the cook school is 4 here but
    // pmCookSchool is 3. Mode 3 has no buttons of its own but still reaches the map button below.
    static const char* const Buttons[5][2] = {
        {"b_map_menu", "b_map_pause"},
        {"b_game_pause", "b_game_menu"},
        {"b_extragame_pause", "b_extragame_menu"},
        {nullptr, nullptr},
        {"b_cookschool_pause", "b_cookschool_menu"},
    };
    if (mode < 0 || mode > 4) return;
    for (const char* name : Buttons[mode]) {
        // A name that is not found, or a control of another type, gives null and is passed over.
        auto* button = name ? dynamic_cast<TGuiButton*>(form.GuiBase.FindControl(name)) : nullptr;
        if (button == nullptr) continue;
        button->SetEnabled(enabled);
        button->Pressed = false;
        // The scene's pair keeps the dim switch the pause gave it.
        if (mode != 1) button->DimSwitch = !enabled;
    }
    if (TBMap* map = form.MapButton.Get()) map->enabled = enabled;
}

// Mode 2, the renovation puzzle, resumes only while its PuzzleState is below 1; the other modes
// always do.
bool PlayModeResumes(const TForm1& form, int mode) { return mode != 2 || form.PuzzleState < 1; }

}  // namespace tortivane
