// The in-game menu (ssGameMenu, forms scr_gamemenu, scr_gamemenu_options,
// scr_gamemenu_help) over a play mode: the picture darkens to 100 and the clock stops;
// it resumes the mode, or leaves it for the main menu with the player's progress saved.
#pragma once

#include "shell/StateDescriptor.h"

namespace tortivane {

class TForm1;

// The play modes' menu buttons: the menu over their own mode, and only there.
void MenuButtonClicked(TForm1& form, int buttonMode);
void GameMenuResume(TForm1& form);
void GameMenuExitToMainMenu(TForm1& form);

extern const TStateDescriptor GameMenuState;

}  // namespace tortivane
