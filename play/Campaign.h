// The campaign's progress through a level: starting (or restarting) a level and counting
// the elements its scenes have given up so far.
#pragma once

#include "shell/save/PlayerRecords.h"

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

// The reverse of SaveProgress, then the clock runs. Saved values are checked first, since
// they index the game's tables: a campaign not started or without a level (after leaving
// during the story, after a finished run) starts level 0 as a new game does; a level whose
// saved scenes do not fit their files starts afresh. False when the level was started
// instead of restored.
bool RestoreProgress(TForm1& form);

// A new game's first level: level 0 started, the campaign marked started, the score 0.
void StartCampaign(TForm1& form);

// Whether the saved scene states of `level` fit its scenes; `objectCounts` holds the
// object count of each scene file (-1 for one that cannot be read).
bool SavedScenesFit(const TPlayerRecord& player, int sceneCount, const int* objectCounts);

// Before a restart: the current level's cake and the renovation puzzle begun are forgotten.
void ForgetLevelProgress(TForm1& form);

// The elements found in the current level: element count - elements still to find over
// its scenes, the scene being played counted from its working copy.
int LevelElementsFound(const TForm1& form);
// Elements left = elements needed - elements found; true when the level needs no more
// (a count that passes the need in one go counts as well).
bool RecountElementsLeft(TForm1& form);

}  // namespace tortivane
