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
// they index the game's tables: a campaign not started (after leaving during the story,
// after a finished run) starts level 0 as a new game does; a level outside the campaign is
// the nearest level, and a level whose saved scenes cannot be played to their end starts
// afresh (SavedScenes.h); a clock beyond the level's time is the level's time. Each of
// those is damage: the file as read is kept and the player told (KeepDamagedProgress).
// False when the level was started instead of restored.
bool RestoreProgress(TForm1& form);

// The game ends (a signal, the console's EXIT, the autoplay's end, a level that cannot be
// loaded): the campaign's progress goes into the player's record as leaving the play mode
// (or the overlay over it) would keep it. Nothing outside a campaign.
void KeepCampaignOnExit(TForm1& form);

// A level just started in place of another (the next level after a renovation, a restart
// after the time ran out): the record takes it at once, and the file is written, so no
// save ever pairs the new level's flags with the old level's scenes.
void KeepNewLevel(TForm1& form);

// A new game's first level: level 0 started, the campaign marked started, the score 0.
void StartCampaign(TForm1& form);

// Before a restart: the current level's cake and the renovation puzzle begun are forgotten.
void ForgetLevelProgress(TForm1& form);

// The elements found in the current level: element count - elements still to find over
// its scenes, the scene being played counted from its working copy.
int LevelElementsFound(const TForm1& form);
// Elements left = elements needed - elements found; true when the level needs no more
// (a count that passes the need in one go counts as well).
bool RecountElementsLeft(TForm1& form);

}  // namespace tortivane
