#include "play/SceneState.h"

#include "shell/CommonSteps.h"
#include "shell/Form1.h"
#include "shell/RenderRecipes.h"

namespace tortivane {

namespace {

// The scene handles its own presses; the GUI is drawn but not updated.
void SceneUpdate(TForm1& form) { form.StateFrame(TKeyPoll::None, false); }

}  // namespace

constexpr TStateDescriptor SceneState{
    .state = ssLevel,
    .update = SceneUpdate,
    .render = PlayModeRecipe,
    .mouseUp = ReleaseMouseLatch,
    .seam = "the scene's enter, update and leave steps and its clicks come with the hidden-object scene",
};

}  // namespace tortivane
