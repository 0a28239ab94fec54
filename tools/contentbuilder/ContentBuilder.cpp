// contentbuilder --source CONTENT --out GAMEDIR [--language N] [--preview DIR] [--fonts DIR]
//                [--contact-sheet DIR] [--scene-figures FILE]
// contentbuilder --source CONTENT --icons DIR [--preview DIR]
// Makes the game folder's archives and edition file from the readable sources in content/.
// --contact-sheet also composes every scene, the town map of every level and the plant's
// stages into pictures to look at; without --source it only composes them from the game
// folder as it stands. --scene-figures writes the scene rules' figures of every built
// scene to FILE ("-": the standard output). --icons draws the desktop icon in the
// hicolor theme's layout under DIR.
#include <charconv>
#include <cstdio>
#include <string>

#include "tools/contentbuilder/ContactSheet.h"
#include "tools/contentbuilder/ContentError.h"
#include "tools/contentbuilder/GameFolderBuilder.h"
#include "tools/contentbuilder/IconBuilder.h"
#include "tools/contentbuilder/TownContactSheet.h"
#include "tools/contentbuilder/SceneFigures.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: contentbuilder --source CONTENT_DIR --out GAME_DIR [--language N] [--preview DIR] "
                 "[--fonts DIR] [--contact-sheet DIR] [--scene-figures FILE]\n"
                 "       contentbuilder --out GAME_DIR [--contact-sheet DIR] [--scene-figures FILE]\n"
                 "       contentbuilder --source CONTENT_DIR --icons DIR [--preview DIR]\n");
    return 2;
}

bool ParseLanguage(const std::string& text, int& language) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), language);
    return error == std::errc() && end == text.data() + text.size() && language >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    tortivane::content::TBuildOptions options;
    std::string sheetDir;
    std::string iconDir;
    std::string figuresFile;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc) return Usage();
        const std::string value = argv[++i];
        if (flag == "--source") options.sourceDir = value;
        else if (flag == "--out") options.outputDir = value;
        else if (flag == "--preview") options.previewDir = value;
        else if (flag == "--fonts") options.fontsDir = value;
        else if (flag == "--contact-sheet") sheetDir = value;
        else if (flag == "--icons") iconDir = value;
        else if (flag == "--scene-figures") figuresFile = value;
        else if (flag == "--language") {
            if (!ParseLanguage(value, options.language)) return Usage();
        } else {
            return Usage();
        }
    }
    const bool icons = !iconDir.empty();
    const bool looks = !sheetDir.empty() || !figuresFile.empty();
    if (icons && (options.sourceDir.empty() || !options.outputDir.empty() || looks)) return Usage();
    if (!icons && (options.outputDir.empty() || (options.sourceDir.empty() && !looks))) return Usage();
    try {
        if (icons) tortivane::content::BuildIcons(options, iconDir);
        else if (!options.sourceDir.empty()) tortivane::content::BuildGameFolder(options);
        if (!sheetDir.empty()) {
            tortivane::content::WriteContactSheet(options.outputDir, sheetDir);
            tortivane::content::WriteTownContactSheet(options.outputDir, sheetDir);
        }
        if (!figuresFile.empty()) {
            std::FILE* out = figuresFile == "-" ? stdout : std::fopen(figuresFile.c_str(), "w");
            if (out == nullptr) throw tortivane::content::TContentError(figuresFile + ": cannot write");
            tortivane::content::PrintSceneFigures(options.outputDir, out);
            if (out != stdout) std::fclose(out);
        }
    } catch (const tortivane::content::TContentError& error) {
        std::fprintf(stderr, "contentbuilder: %s\n", error.what());
        return 1;
    }
    return 0;
}
