// Where the play modes hand over to parts that later work builds: the overlays opened
// by keys (pause, in-game menu, console) and the mode a fade-out leads to. Each is one
// function here, named in the dump's state_seam, to be replaced in one place when its
// part arrives.
#pragma once

#include <cstdint>
#include <string>

#include "shell/StateDescriptor.h"

namespace tortivane {

class TForm1;

// The pause, the in-game menu or the console over a play mode. The pause and the menu
// open; the console is recorded in the dump's "seams" until it exists, and the mode plays on.
void OpenPlayOverlay(TForm1& form, uint8_t overlay);

// The mode a play mode's fade-out leads to ("map", "cookschool"), after the mode's own
// leave step: until the town map and the cook school exist, the pending action is
// recorded and the player goes back to the main menu.
void RequestNextMode(TForm1& form, const std::string& modeName);

}  // namespace tortivane
