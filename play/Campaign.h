// The campaign's progress through a level: starting (or restarting) a level and counting
// the elements its scenes have given up so far.
#pragma once

namespace tortivane {

class TForm1;

// Starts or restarts level `level`: a random scene gets the ticket, every scene of the
// level is prepared anew, the clock is set to the level's time limit and runs, and the
// player's renovation, ticket and cook school board flags are cleared with four advices
// to spend. False when a scene file cannot be read (the fatal box is up then).
bool StartLevel(TForm1& form, int level);

// Copies the campaign state into the current player's record (current level, score,
// level clock, the scene states); the file is written with the player.
void SaveProgress(TForm1& form);

// Before a restart: the current level's cake and the renovation puzzle begun are forgotten.
void ForgetLevelProgress(TForm1& form);

// The elements found in the current level: element count - elements still to find over
// its scenes, the scene being played counted from its working copy.
int LevelElementsFound(const TForm1& form);
// Elements left = elements needed - elements found; true when the level needs no more.
bool RecountElementsLeft(TForm1& form);

}  // namespace tortivane
