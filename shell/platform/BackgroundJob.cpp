/*
 * Runs one piece of work at a time on an SDL thread and carries its exception back to the caller
 * of Finish.
 */
#include "shell/platform/BackgroundJob.h"

#include <SDL.h>

#include <utility>

namespace tortivane {

int TBackgroundJob::Run(void* self) {
    auto* job = static_cast<TBackgroundJob*>(self);
    try {
        job->work_();
    } catch (...) {
        job->error_ = std::current_exception();
    }
    // Set last, after any exception is stored, so a caller that sees it true also finds error_
    // complete.
    job->finished_ = true;
    return 0;
}

void TBackgroundJob::Start(std::function<void()> work) {
    // The old thread uses work_ and error_, so it must end before they are replaced.
    Join();
    work_ = std::move(work);
    error_ = nullptr;
    finished_ = false;
    thread_ = SDL_CreateThread(Run, "background job", this);
    if (thread_ == nullptr) Run(this);
}

void TBackgroundJob::Join() {
    if (thread_ == nullptr) return;
    SDL_WaitThread(static_cast<SDL_Thread*>(thread_), nullptr);
    thread_ = nullptr;
}

void TBackgroundJob::Finish() {
    Join();
    if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
}

}  // namespace tortivane
