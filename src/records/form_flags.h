#pragma once
#include "platform/operation_guard.h"

#include <QString>

// The window's flags that several subsystems share, in one record that the window owns and
// lends to them. Each flag has its writers named here; everyone else only reads it.
struct FormFlags {
    // The stop request. The stop routine raises it (Stop, the close request, the end of every
    // operation); an operation clears it as it starts (the download, the chip test). Every
    // wait of the serial link ends on it, and the stages read it between their exchanges.
    bool stop_download = false;
    // Why the port failed under the running operation, naming the device and the system's
    // reason; empty while it works. The serial link writes it and raises stop_download with
    // it, so the operation ends as on a stop, saying this instead of its stop line; an
    // operation clears it as it starts, with stop_download.
    QString port_failure;
    // The ISP-DEMO road's stop request: its Stop raises it, and each of its exchanges clears
    // it as it begins.
    bool DEMO_stop = false;
    // A project file is open: the project files write it; the stop routine reads it and locks
    // the options again.
    bool project_opened = false;
    // Whether an operation runs (OperationScope), and quit_requested: the window's close
    // request calls request_quit; the link's data frames and the file watcher read
    // quit_pending.
    OperationGuard operation;
};
