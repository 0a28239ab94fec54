// One copy of the game per save folder: two copies saving into one Config.cfg would each
// write over the other's players. The lock is a lock file in the save folder held for the
// whole run; the system drops it when the process ends, however it ends.
#pragma once

#include <string>

namespace tortivane {

enum class TSaveLock {
    Held,     // this process holds the folder
    Taken,    // another copy of the game holds it
    Unlocked  // no lock file can be made there (a folder nobody may write): nothing to guard
};

class TSaveFolderLock {
public:
    TSaveFolderLock() = default;
    ~TSaveFolderLock();
    TSaveFolderLock(const TSaveFolderLock&) = delete;
    TSaveFolderLock& operator=(const TSaveFolderLock&) = delete;

    // Locks `folder` (made when missing); on Held, clears what crashed saves left there.
    TSaveLock Acquire(const std::string& folder);
    const std::string& Path() const { return path_; }

private:
    int fd_ = -1;
    std::string path_;
};

// The folder this run saves Config.cfg into: the game folder while it can be written and
// the game is not installed, otherwise the player's own data folder for the edition (empty
// when neither is known).
std::string SaveFolder(bool installed);

}  // namespace tortivane
