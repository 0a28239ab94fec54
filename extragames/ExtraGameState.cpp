#include "extragames/ExtraGameState.h"

#include "shell/CommonSteps.h"
#include "shell/Form1.h"
#include "shell/RenderRecipes.h"

namespace tortivane {

namespace {

// The left button picks an element up and holds the latch until it is dropped; the
// right button turns it and has no latch.
void ExtraGameMouseDown(TForm1& form, TMouseButton button, int, int) {
    if (button == TMouseButton::Left) form.TakeMouseLatch();
}

void ExtraGameMouseUp(TForm1& form, TMouseButton button, int, int) {
    if (button == TMouseButton::Left) form.MouseLatch = false;
}

}  // namespace

constexpr TStateDescriptor ExtraGameState{
    .state = ssExtraGame,
    .update = FrameAfterPolling,
    .leave = LeaveToNone,
    .render = PlayModeRecipe,
    .mouseDown = ExtraGameMouseDown,
    .mouseUp = ExtraGameMouseUp,
    .seam = "the puzzle's steps and its clicks come with the renovation puzzle",
};

}  // namespace tortivane
