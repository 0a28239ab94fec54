/*
 * Shows the credits form until Escape runs the "b_credits_back" binding, and returns to the main
 * menu through CreditsBack.
 */
#include "screens/Credits.h"

#include "screens/ScreenBindings.h"
#include "screens/ScreenCommon.h"
#include "screens/MainMenu.h"
#include "screens/ScreenNames.h"
#include "shell/Form1.h"
#include "shell/input/VirtualKeys.h"

namespace tortivane {

// The help pages start again from the first after the credits.
void CreditsEnter(TForm1& form) {
    form.HelpPage = 0;
    form.ScreenState = ssCredits;
    ShowScreenForm(form, names::CreditsForm);
}

// The recipe draws the picture "credits" over the form.
void CreditsUpdate(TForm1& form) {
    MenuFrame(form, TPoll::No);
    if (KeyWasReleased(form, VK_ESCAPE)) RunScreenBinding(form, "b_credits_back");
}

void CreditsLeave(TForm1& form) { HideScreenForm(form, names::CreditsForm); }

void CreditsBack(TForm1& form) {
    // Leaving first hides the credits form before the main menu sets itself up.
    form.LeaveState(ssCredits);
    form.EnterState(ssMainMenu);
}

namespace {

void DrawCreditsPicture(TForm1& form) { form.DrawImageAt("credits", 205, 130); }

using enum TRenderBlock;
// The order is the layering: the picture comes after Gui to lie over the form, and Cursor is last
// to stay on top.
constexpr TRenderStep CreditsRecipe[] = {
    DrawMenuBackground, Purge, Draw, Move, Gui, DrawCreditsPicture, PUpdate, Particles, Cursor,
};

}  // namespace

// The extern declaration in the header gives this constexpr object external linkage.
constexpr TStateDescriptor CreditsState{
    .state = ssCredits,
    .enter = CreditsEnter,
    .update = CreditsUpdate,
    .leave = CreditsLeave,
    .render = CreditsRecipe,
    .closeQuery = AskToLeaveGame,
};

}  // namespace tortivane
