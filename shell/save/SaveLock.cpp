/*
 * Picks the folder Config.cfg is saved into and guards it with an exclusive flock on a file there,
 * which lasts while the TSaveFolderLock keeps its descriptor open.
 */
#include "shell/save/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "shell/save/AtomicFile.h"
#include "shell/save/SaveFolder.h"
#include "shell/util/PathResolver.h"

namespace tortivane {
namespace {

const char* const LockFileName = "Config.cfg.lock";

}  // namespace

TSaveFolderLock::~TSaveFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

TSaveLock TSaveFolderLock::Acquire(const std::string& folder) {
    if (folder.empty() || !MakeFolders(folder)) return TSaveLock::Unlocked;
    path_ = folder + "/" + LockFileName;
    const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return TSaveLock::Unlocked;
    // Tries without waiting: a signal retries, EWOULDBLOCK means another holder, and other errors
    // leave the folder unlocked.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const bool taken = errno == EWOULDBLOCK;
        ::close(fd);
        return taken ? TSaveLock::Taken : TSaveLock::Unlocked;
    }
    fd_ = fd;
    // Only with the lock held: before that, another copy could still be writing its pending file.
    RemoveLeftoverPendingFiles(folder + "/Config.cfg");
    return TSaveLock::Held;
}

std::string SaveFolder(bool installed) {
    if (!installed && GameFolderWritable()) {
        const std::string beside = ResolveGamePath("Config.cfg");
        const size_t slash = beside.rfind('/');
        // No slash means no game folder is set: the working directory.
        return slash == std::string::npos ? "." : beside.substr(0, slash);
    }
    return UserDataFolder();
}

}  // namespace tortivane
