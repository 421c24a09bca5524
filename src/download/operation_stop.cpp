#include "download/operation_stop.h"
#include "serial/serial_link.h"

OperationStop::OperationStop(SerialLink &link, DownloadState &state, const UiState &UI_state)
    : link_(link), state_(state), UI_state_(UI_state)
{
}

void OperationStop::comStop_Download_Click()
{
    link_.Timer9.set_enabled(false);
    link_.stop_download = true;
    state_.connected_OK = false;
    link_.MSComm1.discard_input();
    link_.MSComm1.discard_output();
    link_.close_COM_port();
    if (hooks.project_opened && hooks.project_opened() && hooks.comLockOptions_Click)
        hooks.comLockOptions_Click();
    const std::optional<UiState> ended = state_at_run_end(UI_state_);
    if (ended && hooks.set_ui_state)
        hooks.set_ui_state(*ended);
}
