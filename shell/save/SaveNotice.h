// What the player is told, once, about a saved game the game could not read whole: the
// players whose records were damaged and the backup that keeps the file as it was, or the
// file that could not be read at all and where it was put aside.
#pragma once

#include <string>
#include <vector>

namespace tortivane {

struct TSaveNotice {
    bool pending = false;              // not told yet
    std::vector<std::string> players;  // names, as Config.cfg holds them
    std::string keptAs;                // "Config.cfg.bak"
    bool unreadable = false;
    std::string unreadableKeptAs;      // "Config.cfg.unreadable"; empty when it could not be moved
};

}  // namespace tortivane
