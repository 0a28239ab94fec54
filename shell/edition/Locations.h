// The level vocabulary the main window keeps for the whole run: the catalogue of levels
// and the scenes each sends the player to. play/LevelCatalogue fills it.
#pragma once

#include <array>
#include <string>

namespace tortivane {

// One hidden-object scene of a level.
struct TPlace {
    std::string mapFile;  // "data\levelN.map", relative to the working directory
    int placeId = 0;      // 100 + N on the town map
    std::string package;  // "levelN.fgg"
    bool operator==(const TPlace&) const = default;
};

// One level of the campaign.
struct TLocation {
    int sceneCount = 0;  // 2 or 3
    int minutes = 0, seconds = 0;
    int elementsNeeded = 0;
    std::array<TPlace, 3> places{};
    bool operator==(const TLocation&) const = default;
};

inline constexpr int LocationSlotCount = 21;
inline constexpr int CampaignLevels = 15;

// 21 records, the first 15 filled.
using TLocationsInfo = std::array<TLocation, LocationSlotCount>;

}  // namespace tortivane
