#include "shell/ImageLoader.h"

#include <exception>

#include "shell/formats/Archive.h"
#include "shell/util/PathResolver.h"
#include "shell/Timers.h"
#include "shell/platform/Images.h"

namespace tortivane {

TImageLoader::~TImageLoader() { Join(); }

void TImageLoader::Join() {
    if (thread_.joinable()) thread_.join();
}

void TImageLoader::Start(TASDb& archive, const std::string& path, TAsphyreImages& images, TAsphyreTimer& timer,
                         bool deterministic) {
    Join();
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
    try {
        archive.SetFileName(ResolveGamePath(path));
        if (!GameFileExists(path))
            failure = TLoaderFailure::FileMissing;
        else if (!archive.Open() || !images.LoadFromArchive(archive))
            failure = TLoaderFailure::NotLoaded;
    } catch (const std::exception&) {
        failure = TLoaderFailure::Fatal;
    }
    failure_ = int(failure);
    if (failure == TLoaderFailure::None) busy_ = false;
    // Back to the normal cap: leaving it uncapped stalls integer-stepped animations and
    // burns a whole core.
    timer.SetMaxFps(NormalFrameCap);
    finished_ = true;
}

bool TImageLoader::Busy() const { return busy_; }

TLoaderFailure TImageLoader::TakeFailure() {
    if (!finished_) return TLoaderFailure::None;
    return TLoaderFailure(failure_.exchange(int(TLoaderFailure::None)));
}

}  // namespace tortivane
