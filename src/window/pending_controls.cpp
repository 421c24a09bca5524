#include "window/pending_controls.h"

#include <algorithm>

const std::array<PendingControl, 11> pending_controls = {{
    // The serial debugging assistant page.
    {"comOpenCOM", 14},
    {"comDebugSend", 14},
    {"comAutoSend", 14},
    {"che_AutoOpenPort", 14},          // the download asks whether it is ticked
    {"che_disable_Debug_SFR_232", 14}, // the receive handler asks whether it is ticked
    // The user-code and ISP-DEMO pages.
    {"comSendUserCode", 16},
    {"com_Demo_DownLoad", 16},
    {"com_Demo_Re_DownLoad", 16},
    {"com_Demo_Stop", 16},
    // The debug-monitor page.
    {"comDownSoft_ICE", 17},
    // The offline-board page.
    {"comTJXZ", 18},
}};

bool is_pending_control(const QString &name)
{
    return std::any_of(pending_controls.begin(), pending_controls.end(),
                       [&name](const PendingControl &c) { return name == QLatin1String(c.name); });
}
