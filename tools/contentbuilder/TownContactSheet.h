// Pictures of the built town map for people to look at: the map of every level with the
// signs, arrows and lights of its open places, and the plant's stages side by side.
#pragma once

#include <filesystem>

namespace tortivane::content {

// Writes OUT/map_levelN.png (the map of level N with its scenes and the cook school open),
// OUT/map_sheet.png (all fifteen) and OUT/plant_stages.png (f0 to f15, each with the sign of
// the level whose renovation it opens), in the game folder's edition. Throws TContentError
// when a file is missing or damaged.
void WriteTownContactSheet(const std::filesystem::path& gameDir, const std::filesystem::path& outDir);

}  // namespace tortivane::content
