// The town map's signs against its buildings: the sign and arrow positions are the game's
// own tables, so the content check measures them on the drawn buildings. Every open place's
// sign stands beside its own building (its arrow's tip comes close to it), covers no other
// open building and no other sign, and its arrow meets its own building before any other
// open one; the narrator's arms, as he stands on the map to speak, cover no sign.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tortivane::content {

// Coverage of one picture on the map: alpha bytes, row by row, placed at (left, top).
struct TMapMask {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<uint8_t> alpha;

    uint8_t At(int x, int y) const;  // map coordinates; 0 outside the picture
    bool Solid(int x, int y) const;  // at least half covered
};

// The places that are open at once on the map of one level.
struct TMapView {
    int level = 1;  // counted from 1
    std::vector<int> open;
};

// Per level: its scenes with the cook school (a ticket held), then the plant alone (the
// renovation unlocked), from the game's level catalogue.
std::vector<TMapView> CampaignMapViews();

struct TTownLabelScene {
    // Every building as the town shows it, cut to its hit picture at its place, by place id;
    // the plant of level L under id 199 + L.
    std::map<int, TMapMask> buildings;
    std::map<int, std::string> names;  // English names by place id, for the messages
    TMapMask sign, wideSign;           // "map_label" and "map_label2" at (0, 0)
    // The narrator's arms in the poses he takes on the map, placed where he stands there.
    std::map<int, TMapMask> arms;
};

// The arrow (64 px, centred 10 px from the sign's middle towards the building) ends this
// far from the sign's middle; its tip may stop at most MaxArrowGap pixels short of the
// building, so the sign stands beside it.
inline constexpr double ArrowReach = 38;
inline constexpr int MaxArrowGap = 24;

// Every broken rule, one message each naming the level, the place and the rule.
std::vector<std::string> CheckTownLabels(const TTownLabelScene& scene, const std::vector<TMapView>& views);

}  // namespace tortivane::content
