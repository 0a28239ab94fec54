/*
 * Opens a path, checks what stands there and reads it whole, reporting the outcome as a TFileRead.
 * ReadInto makes the system calls with the descriptor held by TFd; ReadWholeFile wraps it and sees
 * that no partial bytes survive a failure. ReadWholeText builds on that and copies the bytes into
 * a string.
 */
#include "shell/util/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace tortivane {

namespace {

// Closes the descriptor on every way out.
class TFd {
public:
    explicit TFd(int fd) : fd_(fd) {}
    ~TFd() {
        if (fd_ >= 0) ::close(fd_);
    }
    // Two owners would close one descriptor twice.
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

TFileRead ReadInto(const std::string& path, std::vector<uint8_t>& bytes, size_t limit) {
    // O_NONBLOCK: opening a pipe for reading would otherwise wait for a writer. On a
    // regular file it changes nothing.
    const TFd file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Get() < 0) return errno == ENOENT || errno == ENOTDIR ? TFileRead::Missing : TFileRead::ReadError;
    struct stat info {};
    // Asked of the open descriptor, not the path, so the file checked is the one read even if the
    // name is replaced meanwhile.
    if (::fstat(file.Get(), &info) != 0) return TFileRead::ReadError;
    if (!S_ISREG(info.st_mode)) return TFileRead::NotAFile;
    // Checked before the buffer is sized, which bounds the memory taken; a file of exactly `limit`
    // bytes passes.
    if (info.st_size < 0 || uint64_t(info.st_size) > limit) return TFileRead::TooLarge;

    bytes.resize(size_t(info.st_size));
    size_t done = 0;
    while (done < bytes.size()) {
        // One read may return less than asked, so the loop goes on from `done`; bytes added after
        // fstat are not read.
        const ssize_t got = ::read(file.Get(), bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return TFileRead::ReadError;
        if (got == 0) break;  // the file shrank while being read: keep what it holds now
        done += size_t(got);
    }
    bytes.resize(done);
    return TFileRead::Read;
}

}  // namespace

TFileRead ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, size_t limit) {
    bytes.clear();
    const TFileRead result = path.empty() ? TFileRead::Missing : ReadInto(path, bytes, limit);
    // Swapping with an empty vector also gives the memory back, which clear() would not.
    if (result != TFileRead::Read) std::vector<uint8_t>().swap(bytes);
    return result;
}

TFileRead ReadWholeText(const std::string& path, std::string& text, size_t limit) {
    std::vector<uint8_t> bytes;
    const TFileRead result = ReadWholeFile(path, bytes, limit);
    text.assign(bytes.begin(), bytes.end());
    return result;
}

const char* DescribeFileRead(TFileRead result) {
    switch (result) {
    case TFileRead::Read: return "read";
    case TFileRead::Missing: return "does not exist";
    case TFileRead::NotAFile: return "is not a file (a folder, pipe or device)";
    case TFileRead::TooLarge: return "is too large";
    case TFileRead::ReadError: return "cannot be read";
    }
    return "cannot be read";
}

}  // namespace tortivane
