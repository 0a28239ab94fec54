// TImageLoader: loads the images of one archive on its own thread while the loading
// screen keeps drawing. Only one runs at a time.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

namespace tortivane {

class TASDb;
class TAsphyreImages;
class TAsphyreTimer;

enum class TLoaderFailure { None, FileMissing, NotLoaded, Fatal };

class TImageLoader {
public:
    ~TImageLoader();

    // Sets the busy flag and the frame cap of 30, then loads `path` into `archive` and its
    // images into `images` on the thread. In a deterministic run (the test driver) the
    // caller waits for the thread, so what each frame sees never depends on how fast the
    // machine is.
    void Start(TASDb& archive, const std::string& path, TAsphyreImages& images, TAsphyreTimer& timer,
               bool deterministic);
    bool Busy() const;
    // The failure of the last run, once; the busy flag stays set after a failure.
    TLoaderFailure TakeFailure();
    // The file of the last run and what was wrong with it, in the words of the level
    // error box: "data\\x.fgg: file not exists", "data\\x.fgg: file not loaded: a folder
    // stands where the file belongs".
    std::string FailureText(TLoaderFailure failure) const;
    void Join();

private:
    void Run(TASDb& archive, std::string path, TAsphyreImages& images, TAsphyreTimer& timer);

    std::thread thread_;
    std::atomic<bool> busy_{false};
    std::atomic<bool> finished_{true};
    std::atomic<int> failure_{0};
    mutable std::mutex detailMutex_;
    std::string failedPath_, failureReason_;
};

// The frame cap while a package loads, and after it.
constexpr int LoadingFrameCap = 30;
constexpr int NormalFrameCap = 100;

}  // namespace tortivane
