/*
 * Replaces a file by filling a pending file in the same folder, syncing and closing it, then
 * renaming it over the target. The contents must be on disk before the rename gives them the real
 * name, and the folder is synced last so that the new name lasts too. A failed step before the
 * rename takes effect deletes the pending file and leaves the target alone. A process that dies
 * midway leaves its pending file behind, and the cleanup finds it by its name.
 */
#include "shell/save/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

namespace tortivane {
namespace {

bool WriteAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        // A signal can interrupt a write before any byte is taken; the same bytes are then tried
        // again.
        if (written < 0 && errno == EINTR) continue;
        if (written == 0) errno = ENOSPC;  // nothing written and no error given: the disk is full
        if (written <= 0) return false;
        // A write may take only part of the bytes, so the loop goes on with the rest.
        contents.remove_prefix(size_t(written));
    }
    return true;
}

// Makes the rename itself durable; a failure here does not undo a finished save.
void SyncFolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string PendingFileName(const std::string& path) { return path + ".new-" + std::to_string(::getpid()); }

void RemoveLeftoverPendingFiles(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".new";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        // What follows the prefix decides: "-412" is removed, while "-", "-4x" or "er" mark other
        // files, which stay.
        const std::string rest = name.substr(prefix.size());
        // "Config.cfg.new" of older versions, "Config.cfg.new-PID" of this one.
        const bool pending = rest.empty() || (rest.size() > 1 && rest[0] == '-' &&
                                               rest.find_first_not_of("0123456789", 1) == std::string::npos);
        if (pending && entry.is_regular_file(error)) std::filesystem::remove(entry.path(), error);
    }
}

bool WriteFileAtomically(const std::string& path, std::string_view contents, int* error) {
    const auto fail = [error](int number) {
        if (error != nullptr) *error = number;
        return false;
    };
    const std::string pending = PendingFileName(path);
    const int fd = ::open(pending.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail(errno);
    int number = 0;
    if (!WriteAll(fd, contents) || ::fsync(fd) != 0) number = errno;
    // The descriptor is closed even after a failed write, but the first error is the one reported.
    if (::close(fd) != 0 && number == 0) number = errno;
    if (number == 0 && std::rename(pending.c_str(), path.c_str()) != 0) number = errno;
    if (number != 0) {
        ::unlink(pending.c_str());
        return fail(number);
    }
    SyncFolderOf(path);
    return true;
}

}  // namespace tortivane
