// The end of a renovation puzzle: the finished picture fades in over the tiles, the
// picture and frame fade away, the finished picture spins into the plant, the plant grows
// its next stage, fireworks meanwhile, and after a pause the narrator's pop-up.
#pragma once

namespace tortivane {

class TForm1;

// The last tile is in (or a kept puzzle had none left): the finished picture appears, the
// clock stops and the mode's buttons and map button are off until the level moves on.
void StartCompletion(TForm1& form);
// One frame of the completion, by the puzzle's phase.
void CompletionStep(TForm1& form);

}  // namespace tortivane
