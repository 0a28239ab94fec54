// Windows-style paths from the game's logic ("Data\data.fgg") become real paths: backslashes
// turn into slashes, and a component that does not exist with its exact case is matched
// ignoring case. The logical text itself is never changed.
#pragma once

#include <string>

namespace tortivane {

// Sets the folder relative paths are taken from (the game folder); empty = current directory.
void SetGameFolder(const std::string& folder);
const std::string& GameFolder();

// The real path of a logical path. Relative paths are taken from the game folder.
std::string ResolveGamePath(const std::string& logical);
bool GameFileExists(const std::string& logical);

}  // namespace tortivane
