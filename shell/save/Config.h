// Config.cfg: everything the player keeps (settings, highscores, players and their
// progress, control keys) as one line-ordered text file with CR LF line ends.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/save/Backups.h"
#include "shell/save/PlayerRecords.h"
#include "shell/save/Settings.h"

namespace tortivane {

class TForm1;

enum class TConfigRead {
    Missing,     // no file: nothing changed
    Complete,    // every value read
    Damaged,     // read what was sound; something was spoiled, cut off or out of place
    Unreadable,  // a folder, pipe or device in its place, or too large: nothing changed
};

// Reads the values in file order into the kept state. Damage never costs more than the
// damaged part: a settings line or highscore entry that does not read keeps its start
// value; a player record is taken when it is whole and its layout holds (a few spoiled
// values in it keep their start values, and a half-known puzzle starts anew), skipped
// otherwise, and the records after it are still found; nothing is made up from lines that
// belong to something else. The number of players is the number of records read. Records
// after those read are left as they are. A record whose layout broke is salvaged as far as
// it reads (RecordSalvage.h), and values no play can produce are mended (RecordRanges.h);
// `damagedRecords`, when given, receives the indices of the records that were.
TConfigRead ReadConfigText(std::string_view text, TGlobalSettings& settings, THighscoreTable& highscores,
                           TPlayerRecords& players, std::vector<int>* damagedRecords = nullptr);
std::string ConfigText(const TGlobalSettings& settings, const THighscoreTable& highscores,
                       const TPlayerRecords& players);

// `fileBytes`, when given, receives the file's bytes as read, so that a damaged file can
// be kept before a save writes over it.
TConfigRead ReadConfig(const std::string& path, TGlobalSettings& settings, THighscoreTable& highscores,
                       TPlayerRecords& players, std::string* fileBytes = nullptr,
                       std::vector<int>* damagedRecords = nullptr);
// Writes a new file beside the old one and renames it over; on failure the old file stays
// and `error` (when given) holds the system's error number.
bool WriteConfig(const std::string& path, const TGlobalSettings& settings, const THighscoreTable& highscores,
                 const TPlayerRecords& players, int* error = nullptr);

// The window's Config.cfg in the game folder. Reading says on standard error what was
// wrong with a damaged file. Writing takes full screen from the device's windowed state
// and antialias from the canvas, as they are now; after a damaged read it first keeps the
// damaged file (KeepBackup). A failed save leaves the old file, writes the reason to
// standard error and tells the player once (TForm1::ReportSaveFailure); the next save
// tries again.
TConfigRead ReadConfig(TForm1& form);
bool WriteConfig(TForm1& form);

// The damaged file read at start-up is kept as a backup (if that has not happened yet) and
// the player is told, once, that part of these players' saved games could not be read.
void KeepDamagedConfig(TForm1& form, const std::vector<std::string>& damagedPlayers);
// The same for damage found later, when a player's progress is restored: the file as it
// was read is kept.
void KeepDamagedProgress(TForm1& form, const std::string& playerName);

}  // namespace tortivane
