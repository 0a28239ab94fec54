#include "screens/HowToPlay.h"

#include "screens/ScreenBindings.h"
#include "screens/ScreenCommon.h"
#include "screens/ScreenNames.h"
#include "shell/Form1.h"
#include "shell/input/VirtualKeys.h"

namespace tortivane {

namespace {

// Past the first hint's threshold of 30, so the scene shows it on its next frame unless
// the player has seen it.
constexpr double FirstHintDue = 40;

void SetPageArrows(TForm1& form) {
    SetControlVisible(form, "b_howtoplay_right", form.HowToPlayPage != 1);
    SetControlVisible(form, "b_howtoplay_left", form.HowToPlayPage != 0);
}

// The box shows ticked while the stored value is false.
void SetTipsLook(TForm1& form) {
    SetGlyphLook(form, "b_howtoplay_tips", form.Settings.howToPlayTips ? TGlyphLook::Clear : TGlyphLook::Ticked);
}

}  // namespace

void HowToPlayEnter(TForm1& form) {
    form.ScreenState = ssHowToPlay;
    if (form.CursorSprite) form.CursorSprite->visible = true;
    ShowScreenForm(form, names::HowToPlayForm);
    form.HowToPlayPage = 0;
    SetControlVisible(form, "b_howtoplay_left", false);
    SetControlVisible(form, "b_howtoplay_right", true);
    SetTipsLook(form);
}

void HowToPlayUpdate(TForm1& form) {
    if (KeyWasReleased(form, VK_RETURN) || KeyWasReleased(form, VK_ESCAPE)) RunScreenBinding(form, "b_howtoplay_ok");
    MenuFrame(form, TPoll::No);
}

void HowToPlayLeave(TForm1& form) { HideScreenForm(form, names::HowToPlayForm); }

// Back to the scene without its enter step (the console opened the pages over it).
void HowToPlayOk(TForm1& form) {
    form.LeaveState(ssHowToPlay);
    form.ScreenState = ssLevel;
    form.FirstHintTimer = FirstHintDue;
}

void HowToPlayLeft(TForm1& form) {
    if (form.HowToPlayPage > 0) --form.HowToPlayPage;
    SetPageArrows(form);
}

void HowToPlayRight(TForm1& form) {
    if (form.HowToPlayPage <= 0) ++form.HowToPlayPage;
    SetPageArrows(form);
}

void HowToPlayTips(TForm1& form) {
    form.Settings.howToPlayTips = !form.Settings.howToPlayTips;
    SetTipsLook(form);
}

namespace {

void DrawHowToPlayPage(TForm1& form) { form.DrawImageAt(form.HowToPlayPage == 0 ? "htpscreen1" : "htpscreen2", 67, 92); }

using enum TRenderBlock;
constexpr TRenderStep HowToPlayRecipe[] = {Draw, MoveCursor, Gui, DrawHowToPlayPage, PUpdate, Particles, CursorIfVisible};

}  // namespace

constexpr TStateDescriptor HowToPlayState{
    .state = ssHowToPlay,
    .enter = HowToPlayEnter,
    .update = HowToPlayUpdate,
    .leave = HowToPlayLeave,
    .render = HowToPlayRecipe,
};

}  // namespace tortivane
