// The dark overlay laid over a frozen play mode by the pause, the in-game menu, the hint
// pop-ups and the recipe book: it darkens towards the overlay's target and brightens back
// at 200 a second, and the play mode's pause and menu buttons darken with the picture.
#pragma once

namespace tortivane {

class TForm1;

// Phase 1: towards `target`; true in the frame it is reached (the phase becomes 0).
bool DarkenOverlay(TForm1& form, double target);
// Phase 2: towards 0; true in the frame it is reached (the phase becomes 0), when the
// overlay's close action runs.
bool BrightenOverlay(TForm1& form);
// The rounded overlay alpha into the dim amounts of a play mode's pause and menu buttons
// (play mode numbers 0, 1, 2, 4); the pause keeps its own button bright.
void DimPlayButtons(TForm1& form, int playMode, bool keepPauseBright = false);
// The play mode number of a play mode's state (ssMap 0, ssLevel 1, ssExtraGame 2,
// ssCookSchool 4); -1 for any other state.
int PlayModeOf(int state);

}  // namespace tortivane
