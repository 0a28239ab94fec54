/*
 * Expands a fixed table of levels into location records. Each row's scene numbers go through
 * ScenePlace, which derives the file, id and package from the number alone.
 */
#include "play/LevelCatalogue.h"

#include <initializer_list>

namespace tortivane {

namespace {

struct TLevelRow {
    int minutes, seconds, elementsNeeded;
    std::initializer_list<int> scenes;
};

// Time limits tighten and the needs grow as the campaign goes on.
const TLevelRow LevelTable[CampaignLevels] = {
    {15, 0, 17, {8, 12}},      {13, 0, 17, {3, 16}},      {15, 0, 25, {4, 10, 17}},  {14, 0, 26, {5, 6, 13}},
    {14, 0, 26, {2, 7, 18}},   {13, 0, 27, {1, 14, 19}},  {12, 0, 27, {9, 11, 15}},  {12, 0, 28, {8, 10, 20}},
    {13, 0, 29, {3, 7, 12}},   {12, 0, 29, {2, 4, 16}},   {11, 0, 29, {1, 5, 19}},   {11, 0, 29, {13, 14, 17}},
    {10, 0, 30, {6, 9, 18}},   {9, 30, 30, {7, 15, 20}},  {8, 0, 30, {8, 11, 12}},
};

}  // namespace

// Scene 8 gives data\level8.map, place id 108 and level8.fgg.
TPlace ScenePlace(int sceneNumber) {
    const std::string number = std::to_string(sceneNumber);
    return {"data\\level" + number + ".map", 100 + sceneNumber, "level" + number + ".fgg"};
}

void BuildLevelCatalogue(TLocationsInfo& catalogue) {
    catalogue.fill(TLocation());
    for (int level = 0; level < CampaignLevels; ++level) {
        const TLevelRow& row = LevelTable[level];
        TLocation& location = catalogue[level];
        location.minutes = row.minutes;
        location.seconds = row.seconds;
        location.elementsNeeded = row.elementsNeeded;
        // The count doubles as the next free index, so it has to start at zero in the fresh
        // record. The first row, scenes 8 and 12, fills places 0 and 1 and leaves a count of 2.
        for (const int scene : row.scenes) location.places[location.sceneCount++] = ScenePlace(scene);
    }
}

}  // namespace tortivane
