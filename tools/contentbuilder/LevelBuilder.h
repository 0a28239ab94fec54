// The hidden-object scenes: content/scenes/levelN.txt becomes data/levelN.map and the
// scene's package data/levelN.fgg (its background and one picture per placed object).
#pragma once

#include <filesystem>

#include "tools/contentbuilder/SceneCommands.h"

namespace tortivane::content {

inline constexpr int SceneCount = 20;
inline constexpr int SceneWidth = 650;  // left of the panel
inline constexpr int SceneHeight = 600;

// Reads content/objects.txt and every scene source; throws TContentError naming the file
// and line of any fault in a source, and, once every scene is written, listing every
// scene rule (SceneCheck.h) a scene breaks.
void BuildScenes(const std::filesystem::path& contentDir, const std::filesystem::path& gameDir, TArtTools& tools);

}  // namespace tortivane::content
