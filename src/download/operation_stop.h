#pragma once
#include "records/ui_state.h"

#include <QtGlobal>

#include <functional>

class SerialLink;
struct FormFlags;

// The end of every operation and the Stop button's handler: raises the stop request that
// every wait tests, closes the port and returns the window from the running state (locking
// the options again when a project is open) once no operation runs, that is at once or when
// the stopped operation has returned. It waits for nothing, so a Stop pressed during an
// operation runs nested in the operation's wait, which then notices the request and ends.
// Safe to call any number of times in a row.
class OperationStop {
public:
    // Calls into the window and the project files, wired by the window; an empty hook is
    // skipped.
    struct Hooks {
        // set_ui_state of the window: applies an interface state (idle, locked).
        std::function<void(UiState state)> set_ui_state;
        // comLockOptions_Click of the project files: locks the options (state 2).
        std::function<void()> comLockOptions_Click;
    };
    Hooks hooks;

    // Everything must outlive the stop. UI_state is the window's interface state, which
    // set_ui_state changes; a project_opened flag locks the options again at every stop.
    OperationStop(SerialLink &link, FormFlags &flags, const UiState &UI_state);

    void comStop_Download_Click();

private:
    void leave_running_state();

    SerialLink &link_;
    FormFlags &flags_;
    const UiState &UI_state_;
};
