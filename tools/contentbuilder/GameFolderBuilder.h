// Builds the game folder's data from the content sources: the archives and the edition file.
#pragma once

#include <filesystem>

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

}  // namespace tortivane::content
