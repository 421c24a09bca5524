#pragma once
#include "download/download_state.h"
#include "records/ui_state.h"

#include <QtGlobal>

#include <functional>

class SerialLink;

// The end of every operation and the Stop button's handler: raises the stop request that
// every wait tests, closes the port and returns the window from the running state. It waits
// for nothing, so a Stop pressed during an operation runs nested in the operation's wait,
// which then notices the request and ends. Safe to call any number of times in a row.
class OperationStop {
public:
    // Calls into the window and the settings, wired by the window; an empty hook is skipped
    // (an empty project_opened counts as false).
    struct Hooks {
        // set_ui_state of the window: applies an interface state (idle, locked).
        std::function<void(UiState state)> set_ui_state;
        // A project file has been opened: its options are locked again at every stop.
        std::function<bool()> project_opened;
        // comLockOptions_Click of the project files: locks the options (state 2).
        std::function<void()> comLockOptions_Click;
    };
    Hooks hooks;

    // Everything must outlive the stop. UI_state is the window's interface state, which
    // set_ui_state changes.
    OperationStop(SerialLink &link, DownloadState &state, const UiState &UI_state);

    void comStop_Download_Click();

private:
    SerialLink &link_;
    DownloadState &state_;
    const UiState &UI_state_;
};
