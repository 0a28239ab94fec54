// The campaign's levels: which scenes each sends the player to, its time limit and the
// elements it needs. Built once when preloading ends.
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

// The place of scene number N (1..20): its file, place id and package.
TPlace ScenePlace(int sceneNumber);

// Fills the 15 levels of the campaign and empties the other records.
void BuildLevelCatalogue(TLocationsInfo& catalogue);

}  // namespace tortivane
