/*
 * Loads one archive's pictures on a worker thread and hands the outcome to the main thread. Start
 * sets the flags and launches Run, which stores its result in the shared members. Busy turns false
 * on success, while TakeFailure yields a failure that FailureText can put into words. The flags
 * are atomic and the two detail strings are guarded by a mutex.
 */
#include "shell/ImageLoader.h"

#include <exception>
#include <filesystem>

#include "shell/formats/Archive.h"
#include "shell/util/PathResolver.h"
#include "shell/Timers.h"
#include "shell/platform/Images.h"

namespace tortivane {

// Destroying a std::thread that is still joinable would terminate the program.
TImageLoader::~TImageLoader() { Join(); }

void TImageLoader::Join() {
    if (thread_.joinable()) thread_.join();
}

void TImageLoader::Start(TASDb& archive, const std::string& path, TAsphyreImages& images, TAsphyreTimer& timer,
                         bool deterministic) {
    // Assigning over a joinable std::thread would terminate as well, so an earlier run is waited
    // for first.
    Join();
    // The flags are set before the thread exists; set later, they could overwrite the result of a
    // quick run.
    busy_ = true;
    finished_ = false;
    failure_ = int(TLoaderFailure::None);
    timer.SetMaxFps(LoadingFrameCap);
    thread_ = std::thread(&TImageLoader::Run, this, std::ref(archive), path, std::ref(images), std::ref(timer));
    // A test-driver run must repeat exactly, so no frame may see a half-loaded collection.
    if (deterministic) Join();
}

void TImageLoader::Run(TASDb& archive, std::string path, TAsphyreImages& images, TAsphyreTimer& timer) {
    TLoaderFailure failure = TLoaderFailure::None;
    std::string reason;
    try {
        const std::string resolved = ResolveGamePath(path);
        archive.SetFileName(resolved);
        std::error_code error;
        // The error_code form does not throw on a missing file, so that case ends as FileMissing
        // and not as Fatal.
        const std::filesystem::file_status status = std::filesystem::status(resolved, error);
        if (!std::filesystem::exists(status)) {
            failure = TLoaderFailure::FileMissing;
        } else if (!std::filesystem::is_regular_file(status)) {
            failure = TLoaderFailure::NotLoaded;
            reason = std::filesystem::is_directory(status) ? "a folder stands where the file belongs"
                                                          : "it is no file (a pipe or a device)";
        } else if (!archive.Open()) {
            failure = TLoaderFailure::NotLoaded;
            reason = "it cannot be read, or its table of records is damaged";
        } else if (!images.LoadFromArchive(archive)) {
            failure = TLoaderFailure::NotLoaded;
            reason = "a picture record in it is damaged";
        }
    } catch (const std::exception& e) {
        failure = TLoaderFailure::Fatal;
        reason = e.what();
    }
    {
        const std::lock_guard<std::mutex> lock(detailMutex_);
        failedPath_ = path;
        failureReason_ = reason;
    }
    failure_ = int(failure);
    // PreloadingUpdate moves on once the loader is not busy, so a failed package must not clear
    // the flag.
    if (failure == TLoaderFailure::None) busy_ = false;
    // Back to the normal cap: leaving it uncapped stalls integer-stepped animations and
    // burns a whole core.
    timer.SetMaxFps(NormalFrameCap);
    // Set last, because TakeFailure reports nothing until then; the failure and its details are
    // complete by that time.
    finished_ = true;
}

std::string TImageLoader::FailureText(TLoaderFailure failure) const {
    const std::lock_guard<std::mutex> lock(detailMutex_);
    if (failure == TLoaderFailure::FileMissing) return failedPath_ + ": file not exists";
    return failedPath_ + ": file not loaded" + (failureReason_.empty() ? "" : ": " + failureReason_);
}

bool TImageLoader::Busy() const { return busy_; }

TLoaderFailure TImageLoader::TakeFailure() {
    if (!finished_) return TLoaderFailure::None;
    // The exchange leaves None behind, so a second call does not report the same failure again.
    return TLoaderFailure(failure_.exchange(int(TLoaderFailure::None)));
}

}  // namespace tortivane
