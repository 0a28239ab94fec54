/*
 * Runs a two-page picture overlay on top of the cook school, steered by OverlayPhase. Entering
 * stops GameTimer, switches the play buttons off and starts phase 1, in which the game darkens;
 * closing starts phase 2, in which it brightens. The update gives the buttons, the timer and
 * ssCookSchool back when BrightenOverlay reports true, so the game stands still until the closing
 * has ended.
 */
#include "screens/RecipeBook.h"

#include <string>

#include "play/PanelButtons.h"
#include "screens/OverlayAnimation.h"
#include "screens/ScreenCommon.h"
#include "shell/Form1.h"
#include "shell/input/VirtualKeys.h"

namespace tortivane {

namespace {

// The same mode number as the cook school's pause and menu rows in the binding table.
constexpr int CookSchoolPlayMode = 4;
constexpr double RecipeDim = 100;
constexpr float PageLeft = 67, PageTop = 92;

// Page 0 offers the next button and page 1 the previous one; any other number would hide both.
void ShowPage(TForm1& form, int page) {
    form.RecipePage = page;
    SetControlVisible(form, "b_recipe_next", page == 0);
    SetControlVisible(form, "b_recipe_prev", page == 1);
}

}  // namespace

void RecipeEnter(TForm1& form) {
    form.ScreenState = ssRecipe;
    ShowScreenForm(form, "scr_recipe");
    form.OverlayPhase = 1;
    form.OverlayAlpha = 0;
    SetPlayButtons(form, CookSchoolPlayMode, false);
    ShowPage(form, 0);
    form.GameTimer.SetEnabled(false, form.clock.NowMs());
}

void RecipeUpdate(TForm1& form) {
    form.StateFrame(TKeyPoll::BeforeFrame);
    if (form.Fade.Running()) return;
    if (KeyWasReleased(form, VK_ESCAPE) && form.OverlayPhase != 2) {
        // Escape calls RecipeOk directly, past the binding row, so the click sound is played here.
        form.Sound.PlaySound("check");
        RecipeOk(form);
    }
    if (form.OverlayPhase == 1) {
        DarkenOverlay(form, RecipeDim);
    } else if (form.OverlayPhase == 2 && BrightenOverlay(form)) {
        SetPlayButtons(form, CookSchoolPlayMode, true);
        form.GameTimer.SetEnabled(true, form.clock.NowMs());
        form.ScreenState = ssCookSchool;
    }
    DimPlayButtons(form, CookSchoolPlayMode);
}

void RecipeLeave(TForm1& form) { HideScreenForm(form, "scr_recipe"); }

void DrawRecipePage(TForm1& form) {
    if (form.ScreenState != ssRecipe || form.OverlayPhase == 2) return;
    // Both numbers count from 0 and the picture names from 1: group 2, page 1 gives "r_3_2".
    const std::string name =
        "r_" + std::to_string(form.RecipeGroup + 1) + "_" + std::to_string(form.RecipePage + 1);
    form.Device.Canvas().Draw(form.Images.Find(name), 0, PageLeft, PageTop);
}

void RecipeOk(TForm1& form) {
    // A second call during phase 2 returns here, so the state is left once per opening.
    if (form.ScreenState != ssRecipe || form.OverlayPhase == 2) return;
    form.LeaveState(ssRecipe);
    form.OverlayPhase = 2;
}

void RecipeNext(TForm1& form) { ShowPage(form, 1); }

void RecipePrev(TForm1& form) { ShowPage(form, 0); }

}  // namespace tortivane
