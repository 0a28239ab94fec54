// The overlays over a play mode (pause, in-game menu, hint pop-up, recipe book) and the
// two end-of-run panels drawn over the last picture (stage complete, your score). Their
// frames are here; their steps and buttons come with the overlays themselves.
#pragma once

#include "shell/StateDescriptor.h"

namespace tortivane {

extern const TStateDescriptor PauseState;
extern const TStateDescriptor GameMenuState;
extern const TStateDescriptor LevelHintState;
extern const TStateDescriptor RecipeState;
extern const TStateDescriptor StageCompleteState;
extern const TStateDescriptor YourScoreState;

}  // namespace tortivane
