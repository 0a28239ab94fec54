/*
 * Finds the folder for the player's files and creates folders on demand. The base path comes from
 * the environment, with the password database standing in for a missing or relative HOME, and the
 * edition's name is appended to it. That name is shared state: until SetEditionFolderName has run,
 * UserDataFolder gives the same path as PlayerDataFolder. An empty path means that no base was
 * found.
 */
#include "shell/save/SaveFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "shell/util/PathResolver.h"

namespace tortivane {
namespace {

const char* const GameFolderName = "tortivane";
std::string EditionFolderName;

std::string HomeFromPasswordDatabase() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system names no limit, hence the fallback size.
    std::vector<char> buffer(size_t(size > 0 ? size : 16384));
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry yields 0 with a null result, so both are checked. The entry's
    // strings point into the buffer, and the return copies the path out before the buffer goes.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return {};
    return found->pw_dir != nullptr ? found->pw_dir : "";
}

bool IsFolder(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::string UserDataFolderFrom(const char* xdgDataHome, const char* home) {
    const auto absolute = [](const char* path) { return path != nullptr && path[0] == '/'; };
    // A home of "/" becomes empty here, so the result is "/.local/share/tortivane" without a
    // doubled slash.
    const auto withoutSlashes = [](std::string path) {
        while (!path.empty() && path.back() == '/') path.pop_back();
        return path;
    };
    if (absolute(xdgDataHome)) return withoutSlashes(xdgDataHome) + "/" + GameFolderName;
    if (absolute(home)) return withoutSlashes(home) + "/.local/share/" + GameFolderName;
    return {};
}

std::string PlayerDataFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return UserDataFolderFrom(std::getenv("XDG_DATA_HOME"), home);
    const std::string fromDatabase = HomeFromPasswordDatabase();
    return UserDataFolderFrom(std::getenv("XDG_DATA_HOME"), fromDatabase.c_str());
}

void SetEditionFolderName(const std::string& name) { EditionFolderName = name; }

std::string UserDataFolder() {
    const std::string folder = PlayerDataFolder();
    return folder.empty() || EditionFolderName.empty() ? folder : folder + "/" + EditionFolderName;
}

bool GameFolderWritable() {
    // The effective user is the one that writes; a read-only file system answers EROFS.
    return faccessat(AT_FDCWD, ResolveGamePath(".").c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

bool MakeFolders(const std::string& folder, int* error) {
    const auto fail = [error](int number) {
        if (error != nullptr) *error = number;
        return false;
    };
    if (folder.empty()) return fail(ENOENT);
    // Starting at 1 skips the root slash: "/a/b" makes "/a", then the whole path once no slash is
    // left.
    for (size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
        const std::string part = folder.substr(0, end);
        // A part ending in a slash comes from a doubled slash and was already handled. Existing
        // folders are normal, and new ones are open to their owner alone.
        if (!part.empty() && part.back() != '/' && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return fail(errno);
        if (end == std::string::npos) break;
    }
    // EEXIST is also the answer for a plain file of that name, so the end result is checked.
    return IsFolder(folder) || fail(ENOTDIR);
}

bool UserDataFileExists(const std::string& name) {
    for (const std::string& folder : {UserDataFolder(), PlayerDataFolder()}) {
        struct stat info {};
        if (!folder.empty() && stat((folder + "/" + name).c_str(), &info) == 0 && S_ISREG(info.st_mode)) return true;
    }
    return false;
}

}  // namespace tortivane
