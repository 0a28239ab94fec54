// The campaign's levels: which scenes each sends the player to, its time limit and the
// elements it needs. Built once when preloading ends.
#pragma once

#include "shell/edition/Locations.h"

namespace tortivane {

// The place of scene number N (1..20): its file, place id and package.
TPlace ScenePlace(int sceneNumber);

// Fills the 15 levels of the campaign and empties the other records.
void BuildLevelCatalogue(TLocationsInfo& catalogue);

}  // namespace tortivane
