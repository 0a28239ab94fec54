// Pictures of the built scenes for people to look at: every scene composed from its .map
// file and package through the game's readers, whole beside the panel and all twenty on
// one contact sheet.
#pragma once

#include <filesystem>

namespace tortivane::content {

// Writes OUT/sceneN.png (800 x 600: the scene and the panel) and OUT/contact_sheet.png
// from the game folder's data. Throws TContentError when a file is missing or damaged.
void WriteContactSheet(const std::filesystem::path& gameDir, const std::filesystem::path& outDir);

}  // namespace tortivane::content
