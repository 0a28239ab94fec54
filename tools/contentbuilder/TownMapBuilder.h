// The town map: content/townmap.txt becomes data/map.map (the buildings by place id, with
// their names in both editions) and the map's package data/map.fgg (the painted town, each
// building's hit picture and glow, the plant's stages, the signs and the arrow).
#pragma once

#include <filesystem>
#include <vector>

#include "shell/formats/ImageRecord.h"
#include "tools/contentbuilder/SceneCommands.h"

namespace tortivane::content {

// The margin of a building's glow picture around its hit picture: the glow stands at
// (X - 11, Y - 11) of the building.
inline constexpr int GlowMargin = 11;

// What the renovation shows of the town as well: the painted town ("map_back") and the
// plant's stages f0..f15, exactly as the map has them.
struct TTownPictures {
    TImageData back;
    std::vector<TImageData> stages;
};

// Throws TContentError naming the file and line of any fault. `previewDir`, when not
// empty, receives a PNG of every picture drawn.
TTownPictures BuildTownMap(const std::filesystem::path& contentDir, const std::filesystem::path& gameDir, TArtTools& tools,
                  const std::filesystem::path& previewDir);

}  // namespace tortivane::content
