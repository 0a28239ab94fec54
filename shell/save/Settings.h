// The global settings the player keeps, with their start values (before Config.cfg is read).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tortivane {

struct TGlobalSettings {
    bool fullScreen = true;
    bool antialias = true;
    bool vsync = false;
    bool howToPlayTips = false;  // the how-to-play screen's check box
    bool storyBox = true;        // the story screen's check box
    int musicVolume = 200;       // 0..200
    int soundVolume = 200;       // 0..200
    std::array<uint8_t, 4> controlKeys{39, 37, 32, 38};  // Right, Left, Space, Up
    int currentPlayer = 0;
    int playerCount = 0;
    std::string currentPlayerName;
    std::string countryText;  // never changed by the game, only kept
    bool operator==(const TGlobalSettings&) const = default;
};

}  // namespace tortivane
