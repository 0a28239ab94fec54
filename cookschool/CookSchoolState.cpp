#include "cookschool/CookSchoolState.h"

#include "shell/CommonSteps.h"
#include "shell/ScreenState.h"
#include "shell/RenderRecipes.h"

namespace tortivane {

constexpr TStateDescriptor CookSchoolState{
    .state = ssCookSchool,
    .update = FrameAfterPolling,
    .leave = LeaveToNone,
    .render = PlayModeRecipe,
    .mouseDown = TakeMouseLatchOnPress,
    .mouseUp = ReleaseMouseLatch,
    .seam = "the board, its steps and its clicks come with the cook school",
};

}  // namespace tortivane
