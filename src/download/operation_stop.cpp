#include "download/operation_stop.h"
#include "serial/serial_link.h"

OperationStop::OperationStop(SerialLink &link, DownloadState &state, const qint16 &UI_state)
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
    if (!hooks.set_ui_state)
        return;
    if (UI_state_ == 1)
        hooks.set_ui_state(0);
    else if (UI_state_ == 3)
        hooks.set_ui_state(2);
}
