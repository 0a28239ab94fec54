#include "cookschool/CookSchoolState.h"

#include "shell/Form1.h"
#include "shell/RenderRecipes.h"

namespace tortivane {

namespace {

void CookSchoolUpdate(TForm1& form) { form.StateFrame(TKeyPoll::BeforeFrame); }

void CookSchoolLeave(TForm1& form) { form.ScreenState = ssNone; }

// One press acts once: the latch holds until the release.
void CookSchoolMouseDown(TForm1& form, TMouseButton, int, int) { form.TakeMouseLatch(); }

void CookSchoolMouseUp(TForm1& form, TMouseButton, int, int) { form.MouseLatch = false; }

}  // namespace

constexpr TStateDescriptor CookSchoolState{
    .state = ssCookSchool,
    .update = CookSchoolUpdate,
    .leave = CookSchoolLeave,
    .render = PlayModeRecipe,
    .mouseDown = CookSchoolMouseDown,
    .mouseUp = CookSchoolMouseUp,
    .seam = "the board, its steps and its clicks come with the cook school",
};

}  // namespace tortivane
