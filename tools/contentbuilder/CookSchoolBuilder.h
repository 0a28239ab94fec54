// The cook school's package: content/cookschool.txt becomes data/cs.fgg (the kitchen, the
// board and its 32 ingredient pieces, the slots, the fifteen cakes with their tablet and
// the two recipe pages of every cake in the edition's language).
#pragma once

#include <filesystem>

#include "tools/contentbuilder/SceneCommands.h"

namespace tortivane::content {

// Throws TContentError naming the file and line of any fault. `previewDir`, when not
// empty, receives a PNG of every picture drawn.
void BuildCookSchool(const std::filesystem::path& contentDir, const std::filesystem::path& gameDir, TArtTools& tools,
                     const std::filesystem::path& previewDir);

}  // namespace tortivane::content
