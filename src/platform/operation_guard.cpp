#include "platform/operation_guard.h"

bool OperationGuard::try_begin()
{
    if (running_ || quit_requested_)
        return false; // one at a time, and none once the window is closing
    running_ = true;
    return true;
}
