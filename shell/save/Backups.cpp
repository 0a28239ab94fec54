/*
 * Keeps copies under numbered names beside the original, with no list stored: each call judges by
 * what the folder holds at that moment. A backup tries the names in order and stops at one that is
 * free or already has the same bytes. On the way it notes the oldest regular file, which is
 * replaced when no name is free. Moving aside is a plain rename, so it works without reading the
 * contents.
 */
#include "shell/save/Backups.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <vector>

#include "shell/save/AtomicFile.h"
#include "shell/util/FileBytes.h"

namespace tortivane {
namespace {

constexpr int MaxBackups = 9;
// Far above any file the game keeps.
constexpr size_t MaxKeptBytes = size_t(16) << 20;

// The first name carries no number: 1 gives "Config.cfg.bak", 2 gives "Config.cfg.bak2".
std::string Numbered(const std::string& base, int n) { return n == 1 ? base : base + std::to_string(n); }

// lstat does not follow links, so a link whose target is gone still counts as taken and is not
// renamed over.
bool Exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// Modification time in nanoseconds; -1 for anything but a regular file.
int64_t FileAge(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    return int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

}  // namespace

bool KeepBackup(const std::string& path, std::string_view bytes, std::string& keptAs, int* error) {
    const std::string base = path + ".bak";
    std::string oldest;
    int64_t oldestAge = -1;
    for (int n = 1; n <= MaxBackups; ++n) {
        const std::string name = Numbered(base, n);
        std::vector<uint8_t> old;
        const TFileRead read = ReadWholeFile(name, old, MaxKeptBytes);
        if (read == TFileRead::Read && std::string_view(reinterpret_cast<const char*>(old.data()), old.size()) == bytes) {
            keptAs = name;
            return true;
        }
        if (read == TFileRead::Missing) {
            if (!WriteFileAtomically(name, bytes, error)) return false;
            keptAs = name;
            return true;
        }
        // An older backup; anything else in its place (a folder) is not ours to replace.
        const int64_t age = FileAge(name);
        // A negative oldestAge means no candidate yet; of equal times the lower number is kept as
        // the choice.
        if (age >= 0 && (oldestAge < 0 || age < oldestAge)) {
            oldest = name;
            oldestAge = age;
        }
    }
    // No name held a regular file, so there is nothing that may be replaced.
    if (oldest.empty()) {
        if (error != nullptr) *error = EEXIST;
        return false;
    }
    if (!WriteFileAtomically(oldest, bytes, error)) return false;
    keptAs = oldest;
    return true;
}

bool MoveAside(const std::string& path, std::string& movedAs, int* error) {
    const std::string base = path + ".unreadable";
    for (int n = 1; n <= 1000; ++n) {
        const std::string name = Numbered(base, n);
        if (Exists(name)) continue;
        if (std::rename(path.c_str(), name.c_str()) != 0) {
            if (error != nullptr) *error = errno;
            return false;
        }
        movedAs = name;
        return true;
    }
    if (error != nullptr) *error = EEXIST;
    return false;
}

}  // namespace tortivane
