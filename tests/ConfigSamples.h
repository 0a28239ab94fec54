// Config.cfg files for the tests: written as the game writes them, spoiled, and read back.
#pragma once

#include <string>
#include <vector>

#include "TestSupport.h"
#include "shell/save/Config.h"

namespace tortivane::test {

// The text of a Config.cfg that holds one player, `name`.
inline std::string ConfigWithPlayer(const std::string& name) {
    TGlobalSettings settings;
    settings.playerCount = 1;
    THighscoreTable highscores{};
    TPlayerRecords players{};
    players[0].name = name;
    return ConfigText(settings, highscores, players);
}

// The same with its music volume spoiled: a damaged file whose player still reads.
inline std::string DamagedConfigWithPlayer(const std::string& name) {
    std::string text = ConfigWithPlayer(name);
    size_t musicLine = 0;
    for (int line = 0; line < 5; ++line) musicLine = text.find("\r\n", musicLine) + 2;
    text.replace(musicLine, text.find("\r\n", musicLine) - musicLine, "#?!");
    return text;
}

// The names of the players a Config.cfg holds; none unless it reads whole.
inline std::vector<std::string> SavedPlayers(const fs::path& config) {
    TGlobalSettings settings;
    THighscoreTable highscores;
    TPlayerRecords players;
    std::vector<std::string> names;
    if (ReadConfig(config.string(), settings, highscores, players) != TConfigRead::Complete) return names;
    for (int i = 0; i < settings.playerCount; ++i) names.push_back(players[size_t(i)].name);
    return names;
}

}  // namespace tortivane::test
