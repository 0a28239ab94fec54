// contentbuilder --source CONTENT --out GAMEDIR [--language N] [--preview DIR] [--fonts DIR]
// Makes the game folder's archives and edition file from the readable sources in content/.
#include <charconv>
#include <cstdio>
#include <string>

#include "tools/contentbuilder/ContentError.h"
#include "tools/contentbuilder/GameFolderBuilder.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: contentbuilder --source CONTENT_DIR --out GAME_DIR [--language N] [--preview DIR] "
                 "[--fonts DIR]\n");
    return 2;
}

bool ParseLanguage(const std::string& text, int& language) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), language);
    return error == std::errc() && end == text.data() + text.size() && language >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    tortivane::content::TBuildOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc) return Usage();
        const std::string value = argv[++i];
        if (flag == "--source") options.sourceDir = value;
        else if (flag == "--out") options.outputDir = value;
        else if (flag == "--preview") options.previewDir = value;
        else if (flag == "--fonts") options.fontsDir = value;
        else if (flag == "--language") {
            if (!ParseLanguage(value, options.language)) return Usage();
        } else {
            return Usage();
        }
    }
    if (options.sourceDir.empty() || options.outputDir.empty()) return Usage();
    try {
        tortivane::content::BuildGameFolder(options);
    } catch (const tortivane::content::TContentError& error) {
        std::fprintf(stderr, "contentbuilder: %s\n", error.what());
        return 1;
    }
    return 0;
}
