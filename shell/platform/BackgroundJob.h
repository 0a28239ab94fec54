// A piece of work on a thread that SDL makes. SDL keeps state for every thread that calls
// it (the text of its last error, set by the picture decoders among others) and frees it
// only for threads it made itself; work that may call SDL runs here, not on std::thread.
#pragma once

#include <atomic>
#include <exception>
#include <functional>

namespace tortivane {

class TBackgroundJob {
public:
    TBackgroundJob() = default;
    ~TBackgroundJob() { Join(); }
    TBackgroundJob(const TBackgroundJob&) = delete;
    TBackgroundJob& operator=(const TBackgroundJob&) = delete;

    // Runs `work` on a new thread, after the previous work has finished; when no thread
    // can be made, runs it here.
    void Start(std::function<void()> work);
    // The work has run to its end (true before any start).
    bool Finished() const { return finished_.load(); }
    // Waits for the work to end.
    void Join();
    // Joins, then passes on what the work threw, once.
    void Finish();

private:
    static int Run(void* self);

    std::function<void()> work_;
    std::exception_ptr error_;
    std::atomic<bool> finished_{true};
    void* thread_ = nullptr;
};

}  // namespace tortivane
