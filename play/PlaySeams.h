// Where the play modes open the overlays their keys ask for (pause, in-game menu,
// console), in one place.
#pragma once

#include <cstdint>

#include "shell/StateDescriptor.h"

namespace tortivane {

class TForm1;

// The pause, the in-game menu or the developer console over a play mode. Any other state
// is no overlay of a play mode's keys: it is only recorded in the dump's "seams".
void OpenPlayOverlay(TForm1& form, uint8_t overlay);

}  // namespace tortivane
