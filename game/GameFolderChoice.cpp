/*
 * Picks the game folder by a fixed precedence: an explicit folder, then an installed edition, then
 * the working directory. An edition code is checked before all else, so an unknown one fails even
 * when a folder is named. Failures come back as a message in the result.
 */
#include "game/GameFolderChoice.h"

#include <filesystem>

#include "shell/edition/EditionChoice.h"

namespace tortivane {
namespace {

namespace fs = std::filesystem;

// The error_code overload reports failure by returning false instead of throwing, so a folder that
// can't be examined counts as absent.
bool IsFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

TGameFolderChoice Failure(std::string message) { return {{}, false, std::move(message)}; }

}  // namespace

TGameFolderChoice ChooseGameFolder(const std::string& dir, const std::optional<std::string>& edition,
                                   const std::string& editions, int desktopLanguage) {
    std::optional<int> asked;
    if (edition) {
        asked = LanguageOfEditionCode(*edition);
        if (!asked) return Failure("unknown edition \"" + *edition + "\": --edition takes en (English) or ru (Russian)");
    }
    // The named folder is returned without checking that it exists.
    if (!dir.empty()) {
        if (asked) return Failure("--edition chooses among the editions of an installed game; --dir names the folder of one");
        return {dir, false, {}};
    }
    if (!IsFolder(editions)) {
        if (asked) return Failure("--edition chooses among the editions of an installed game, and " + editions +
                                  " holds none");
        return {};
    }
    // An asked edition wins over the desktop: asked 0 with desktopLanguage 1 gives 0.
    const int language = asked.value_or(desktopLanguage);
    const fs::path folder = fs::path(editions) / EditionCode(language);
    if (IsFolder(folder / "data")) return {folder.string(), true, {}};
    std::string message = std::string("the ") + EditionName(language) + " edition is not installed: " +
                          (folder / "data").string() + " is missing";
    if (!asked) message += " (the edition follows the desktop's language; --edition chooses another)";
    return Failure(message);
}

}  // namespace tortivane
