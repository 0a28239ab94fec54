// The overlays over a play mode (the recipe book; the pause, the in-game menu and the hint
// pop-ups have their own units) and the
// two end-of-run panels drawn over the last picture (stage complete, your score). Their
// frames are here; their steps and buttons come with the overlays themselves.
#pragma once

#include "shell/StateDescriptor.h"

namespace tortivane {

extern const TStateDescriptor RecipeState;
extern const TStateDescriptor StageCompleteState;
extern const TStateDescriptor YourScoreState;

class TForm1;
// b_stagecomplete_ok: the narrator sinks and the panel goes; the map follows.
void StageCompleteOk(TForm1& form);
// b_yourscore_next: the fade-out after which the result goes into the highscores.
void YourScoreNext(TForm1& form);

}  // namespace tortivane
