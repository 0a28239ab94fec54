// Parts of the town's houses (TownArt.cpp) that the plant's picture (PlantArt.cpp) shares.
#pragma once

#include "tools/contentbuilder/SceneCommands.h"

namespace tortivane::content {

// A round window lit from inside, centred on (cx, cy).
void RoundWindow(TScene& scene, double cx, double cy, double r);
// A lit window with a round top, its corner at (x, y).
void ArchedWindow(TScene& scene, double x, double y, double w, double h);
// A plank door with a round top standing on `base`.
void Door(TScene& scene, double cx, double base, double w, double h);
// A cherry with its stem, sitting on `bottom`.
void Cherry(TScene& scene, double cx, double bottom, double r);

// confectionery LEFT BASE STAGE: the family's old plant at a stage of its renovation.
void Confectionery(TScene& scene, TLineReader& line);

}  // namespace tortivane::content
