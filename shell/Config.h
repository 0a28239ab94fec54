// Config.cfg: everything the player keeps (settings, highscores, players and their
// progress, control keys) as one line-ordered text file with CR LF line ends.
#pragma once

#include <string>
#include <string_view>

#include "shell/PlayerRecords.h"
#include "shell/Settings.h"

namespace tortivane {

class TForm1;

enum class TConfigRead {
    Missing,   // no file: nothing changed
    Complete,  // every value read
    Damaged,   // stopped at a value that does not parse, or the file ended early
};

// Reads the values in file order into the kept state. A damaged file keeps the values
// read before the damage and leaves everything after it as it was; a player record cut
// short still counts, but a cook school board or renovation puzzle it only half holds is
// dropped. Records after the stored count are left as they are.
TConfigRead ReadConfigText(std::string_view text, TGlobalSettings& settings, THighscoreTable& highscores,
                           TPlayerRecords& players);
std::string ConfigText(const TGlobalSettings& settings, const THighscoreTable& highscores,
                       const TPlayerRecords& players);

TConfigRead ReadConfig(const std::string& path, TGlobalSettings& settings, THighscoreTable& highscores,
                       TPlayerRecords& players);
// Writes a new file beside the old one and renames it over; on failure the old file stays.
bool WriteConfig(const std::string& path, const TGlobalSettings& settings, const THighscoreTable& highscores,
                 const TPlayerRecords& players);

// The window's Config.cfg in the game folder. Writing takes full screen from the device's
// windowed state and antialias from the canvas, as they are now.
TConfigRead ReadConfig(TForm1& form);
bool WriteConfig(TForm1& form);

}  // namespace tortivane
