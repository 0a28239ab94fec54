// Where the player's files live. Beside the game when its folder can be written (a folder
// unpacked in the home, the build folder); otherwise, as after a system-wide install, in
// the player's own data folder: $XDG_DATA_HOME/tortivane, by default
// ~/.local/share/tortivane. Each edition keeps its files in a folder of its own there,
// named by its code (~/.local/share/tortivane/en, .../ru).
#pragma once

#include <string>

namespace tortivane {

// The player's own folder from the two variables as the environment has them (either may
// be null). An empty or relative XDG_DATA_HOME is ignored, as the XDG base directory rules
// ask; empty when no home is known either.
std::string UserDataFolderFrom(const char* xdgDataHome, const char* home);
// The same from this process's environment; the password database stands in for an unset
// HOME.
std::string PlayerDataFolder();

// The folder below the player's folder that the running edition keeps its files in (its
// code); set at start-up, before the first look into the player's folder. Empty, the
// start value, keeps them in the player's folder itself.
void SetEditionFolderName(const std::string& name);
// The running edition's own folder: PlayerDataFolder() and the edition's folder name.
std::string UserDataFolder();

// True when this process may make files in the game folder (PathResolver's GameFolder, or
// the working directory).
bool GameFolderWritable();

// Makes `folder` and every missing folder above it, each new one private to the player
// (0700). True when the folder stands; otherwise `error` (when given) holds the system's
// error number.
bool MakeFolders(const std::string& folder, int* error = nullptr);

// True when `name` is a file in the edition's own folder or, where it was kept before the
// editions had folders of their own, in the player's folder.
bool UserDataFileExists(const std::string& name);

}  // namespace tortivane
