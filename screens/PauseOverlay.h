// The pause (ssPause) over a play mode: the picture darkens to 210 under the edition's
// pause word, the clock stops, and Escape, F1 or P (or the mode's pause button) brightens
// it again and hands back to the mode.
#pragma once

#include "shell/StateDescriptor.h"

namespace tortivane {

class TForm1;

// Opens the pause over the current play mode (P, F1, the window losing its focus).
void OpenPause(TForm1& form);
// The pause buttons of the four play modes: close the pause, or open it over their own mode.
void PauseButtonClicked(TForm1& form, int buttonMode);

extern const TStateDescriptor PauseState;

}  // namespace tortivane
