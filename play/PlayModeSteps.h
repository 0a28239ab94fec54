// Steps the four play modes share: their forms, their keys, the way back to the map and
// the restart of a level whose time ran out.
#pragma once

#include <cstdint>

namespace tortivane {

class TForm1;

// Shows (in front) or hides a play mode's form.
void ShowPlayForm(TForm1& form, const char* name, bool show);
// The dim amount of a play mode's pause and menu buttons back to 0 as the mode is left.
void ClearPlayButtonDim(TForm1& form, const char* pause, const char* menu);
// While no fade runs: F1 or P opens the pause, Escape the in-game menu, over `mode`
// (only while the mode itself is on show).
void PlayModeKeys(TForm1& form, uint8_t mode);
// The end of a play mode's fade-out: true once, when the fade-out has just ended.
bool FadeOutEnded(TForm1& form);
// The end of its fade-in, the same way.
bool FadeInEnded(TForm1& form);
// A press on the panel's map button, where the press is (it may come in the same frame
// as the move that brought the pointer there).
void PressMapButton(TForm1& form);
// After a time-up: the level's kept cake and puzzle are forgotten, the level starts anew
// and the map opens (the mode has been left).
void RestartLevelOnMap(TForm1& form);
// The window's close request in a play mode opens the in-game menu, but not during a
// fade: the menu would wait for a fade-in nobody ends, or end a fade-out without its
// pending action (the next mode).
void PlayModeCloseQuery(TForm1& form, bool& canClose);

}  // namespace tortivane
