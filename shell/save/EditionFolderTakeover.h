// Before each edition kept a folder of its own, the player's folder held the files of the
// one edition that was installed. The edition they belong to takes them over on its first
// start: Config.cfg and the files kept with it (its backups) move into that edition's
// folder. Anything else (console.ini) stays, where both editions look for it.
#pragma once

#include <string>

#include "shell/save/PlayerRecords.h"
#include "shell/save/Settings.h"

namespace tortivane {

// The edition kept values belong to, by their names (players, highscores, the current
// player): Russian (1) when one holds a letter beyond ASCII, which the English edition
// never lets a player type and the Russian edition's default highscore names are;
// English (0) otherwise.
int LanguageOfConfig(const TGlobalSettings& settings, const THighscoreTable& highscores, const TPlayerRecords& players);

// Moves the files of the single-edition folder `from` into the edition's folder `to`
// when the Config.cfg in `from` belongs to `language` and `to` holds no Config.cfg yet.
// A damaged file belongs where what can be read of it says; one that cannot be read at
// all stays. Returns a line for the log: what moved, or why it could not; empty when
// there was nothing to take over.
std::string TakeOverSingleEditionFiles(const std::string& from, const std::string& to, int language);

}  // namespace tortivane
