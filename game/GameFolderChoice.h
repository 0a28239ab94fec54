// The game folder a start runs in. --dir names one; otherwise an installed game (its
// editions' folders found relative to the program) runs in the folder of the edition that
// --edition names or the desktop's language picks; otherwise the game runs in the working
// directory, as the launcher starts it in its own folder.
#pragma once

#include <optional>
#include <string>

namespace tortivane {

struct TGameFolderChoice {
    std::string folder;      // empty: the working directory
    bool installed = false;  // one edition of an installed game
    std::string error;       // not empty: the start stops with this message
};

// `dir` and `edition` as the command line gives them (an empty `dir` is none); `editions`
// the folder where an installation keeps its editions' folders, which need not exist;
// `desktopLanguage` the language the desktop asks for (0 English, 1 Russian).
TGameFolderChoice ChooseGameFolder(const std::string& dir, const std::optional<std::string>& edition,
                                   const std::string& editions, int desktopLanguage);

}  // namespace tortivane
