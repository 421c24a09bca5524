#include "window/pending_controls.h"

#include <algorithm>

const std::array<PendingControl, 4> pending_controls = {{
    // The project page.
    {"comOpenBatchFile", 15},
    {"comSaveBatchFile", 15},
    {"comLockOptions", 15},
    {"comUnlockOptions", 15},
}};

bool is_pending_control(const QString &name)
{
    return std::any_of(pending_controls.begin(), pending_controls.end(),
                       [&name](const PendingControl &c) { return name == QLatin1String(c.name); });
}
