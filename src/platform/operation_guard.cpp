#include "platform/operation_guard.h"

bool OperationGuard::try_begin()
{
    if (running_)
        return false;
    running_ = true;
    return true;
}
