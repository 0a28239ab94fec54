// The renovation puzzle: content/renovation.txt becomes data/elevel.map (one cut for every
// level: each tile's image name and place in the picture) and elevel1.fgg .. elevel15.fgg
// (per level its painted picture, the tiles cut from it, the picture's ghost and frame, the
// town behind it and the two plant stages the level grows between).
#pragma once

#include <filesystem>

#include "tools/contentbuilder/SceneCommands.h"
#include "tools/contentbuilder/TownMapBuilder.h"

namespace tortivane::content {

// Throws TContentError naming the file and line of any fault.
void BuildRenovation(const std::filesystem::path& contentDir, const std::filesystem::path& gameDir, TArtTools& tools,
                     const std::filesystem::path& previewDir, const TTownPictures& town);

}  // namespace tortivane::content
