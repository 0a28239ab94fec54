// The box that tells the player a save failed ("Your progress could not be saved: ..."),
// drawn by the game over whatever screen is up (form scr_saveerror). It is modal: while it
// shows it stays in front, keeps the keyboard, and the screen under it sees no keys.
#pragma once

#include <string>

#include "shell/save/SaveNotice.h"

namespace tortivane {

class TForm1;

// The reason of a failed save in the edition's words, from the system's error number and
// the folder it went to (the player's own one when the game folder is write-protected).
std::string SaveFailureReason(int language, int error, bool ownFolder = false);
// Shows the box with the edition's message for `error`; returns that message.
std::string ShowSaveErrorBox(TForm1& form, int error, bool ownFolder);
bool SaveErrorBoxOpen(TForm1& form);
// The words of the notice about a saved game that could not be read whole (empty when there
// is nothing to tell).
std::string SaveNoticeText(int language, const TSaveNotice& notice);
// Each frame, before the state's update: a notice about a saved game that could not be
// read whole is shown once, on the first screen that can hold the box; while the box is up
// it stays in front with the focus, Enter, Escape or Space close it, and the frame's released keys are spent.
void SaveErrorBoxFrame(TForm1& form);
// b_saveerror_ok: closes the box, then runs what waited for it (AfterSaveErrorBox).
void SaveErrorOk(TForm1& form);

}  // namespace tortivane
