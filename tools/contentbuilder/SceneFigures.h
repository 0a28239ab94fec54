// The scene rules' figures of a built game folder, one row a scene, read through the
// game's own readers: what a content maker looks at while making scenes harder.
#pragma once

#include <cstdio>
#include <filesystem>

namespace tortivane::content {

// Prints the table to `out`; returns the number of scenes that break a rule. Throws
// TContentError when a scene's file or package is missing or damaged.
int PrintSceneFigures(const std::filesystem::path& gameDir, std::FILE* out);

}  // namespace tortivane::content
