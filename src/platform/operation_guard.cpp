/*
 * Keeps OperationGuard's running flag and runs at_begin as an operation starts.
 */
#include "platform/operation_guard.h"

bool OperationGuard::try_begin()
{
    if (running_ || quit_requested_)
        return false; // one at a time, and none once the window is closing
    running_ = true;
    if (at_begin_)
        at_begin_();
    return true;
}

void OperationGuard::end()
{
    running_ = false;
    if (!at_end_)
        return;
    // Taken out and cleared before it runs, so a then that calls after_end again keeps its new
    // callback.
    const std::function<void()> then = std::move(at_end_);
    at_end_ = nullptr;
    then();
}

void OperationGuard::after_end(std::function<void()> then)
{
    if (!running_) {
        at_end_ = nullptr;
        then();
        return;
    }
    at_end_ = std::move(then);
}
