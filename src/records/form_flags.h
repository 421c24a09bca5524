#pragma once
#include "platform/operation_guard.h"

#include <QString>

// The window's flags that several subsystems share, in one record that the window owns and
// lends to them. Each flag has its writers named here; everyone else only reads it.
//
// What belongs to one operation (the stop requests, the port's failure and whether the
// operation's stop has been reported) is reset in one place, as the guard begins an
// operation: no operation starts with what an earlier one left behind, and no operation
// clears any of it by hand.
struct FormFlags {
    FormFlags() = default;
    FormFlags(const FormFlags &) = delete; // the guard's reset holds this record's address
    FormFlags &operator=(const FormFlags &) = delete;

    // The stop request. The stop routine raises it (Stop, the close request, the end of every
    // operation), and so does the serial link when the port fails under the operation. Every
    // wait of the serial link ends on it, the stages read it between their exchanges, and
    // while it is raised the link neither opens the port nor writes to it.
    bool stop_download = false;
    // Why the port failed under the running operation, naming the device and the system's
    // reason; empty while it works. The serial link writes it and raises stop_download with
    // it, so the operation ends as on a stop, saying this instead of its stop line.
    QString port_failure;
    // The ISP-DEMO road's stop request: its Stop raises it (with stop_download).
    bool DEMO_stop = false;
    // The running operation's stop, or its lost port, has been reported in the pane: the
    // serial link's stop report sets it and says nothing more after it.
    bool stop_reported = false;
    // A project file is open: the project files write it; the stop routine reads it and locks
    // the options again.
    bool project_opened = false;
    // Whether an operation runs (OperationScope), and quit_requested: the window's close
    // request calls request_quit; the link's data frames and the file watcher read
    // quit_pending.
    OperationGuard operation{[this] { begin_operation(); }};

private:
    void begin_operation()
    {
        stop_download = false;
        port_failure.clear();
        DEMO_stop = false;
        stop_reported = false;
    }
};
