// Builds the game folder's data from the content sources: the archives and the edition file.
#pragma once

#include <filesystem>
#include <functional>

namespace tortivane::content {

struct TBuildOptions {
    std::filesystem::path sourceDir;   // the repository's content/ folder
    std::filesystem::path outputDir;   // the game folder
    std::filesystem::path fontsDir = "/usr/share/fonts/truetype";
    std::filesystem::path previewDir;  // PNGs of every picture and font atlas; empty: none
    int language = 0;                  // first line of data/game_settings.ini
};

// Throws TContentError on any fault in the sources or when a file cannot be written.
void BuildGameFolder(const TBuildOptions& options);

struct TArtTools;
struct TGameFolderManifest;
class TFreeTypeFaces;
using TArtWork = std::function<void(TArtTools& tools, const TGameFolderManifest& manifest, TFreeTypeFaces& freeType)>;
// Makes the preview folder when one is asked for, then runs `work` with the palette, the
// edition's strings and the faces of the sources loaded.
void WithArtTools(const TBuildOptions& options, const TArtWork& work);

}  // namespace tortivane::content
