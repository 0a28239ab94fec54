// Where the play modes open the overlays their keys ask for (pause, in-game menu,
// console), in one place.
#pragma once

#include <cstdint>

#include "shell/StateDescriptor.h"

namespace tortivane {

class TForm1;

// The pause, the in-game menu or the console over a play mode. The pause and the menu
// open; the console is recorded in the dump's "seams" until it exists, and the mode plays on.
void OpenPlayOverlay(TForm1& form, uint8_t overlay);

}  // namespace tortivane
