#include "window/pending_controls.h"

#include <algorithm>

const std::array<PendingControl, 8> pending_controls = {{
    // The project page.
    {"comOpenBatchFile", 15},
    {"comSaveBatchFile", 15},
    {"comLockOptions", 15},
    {"comUnlockOptions", 15},
    // The user-code and ISP-DEMO pages.
    {"comSendUserCode", 16},
    {"com_Demo_DownLoad", 16},
    {"com_Demo_Re_DownLoad", 16},
    {"com_Demo_Stop", 16},
}};

bool is_pending_control(const QString &name)
{
    return std::any_of(pending_controls.begin(), pending_controls.end(),
                       [&name](const PendingControl &c) { return name == QLatin1String(c.name); });
}
