#include "download/operation_stop.h"
#include "platform/operation_guard.h"
#include "records/form_flags.h"
#include "serial/serial_link.h"

OperationStop::OperationStop(SerialLink &link, FormFlags &flags, const UiState &UI_state)
    : link_(link), flags_(flags), UI_state_(UI_state)
{
}

void OperationStop::comStop_Download_Click()
{
    link_.disarm_connection_hints();
    flags_.stop_download = true;
    link_.discard_queues();
    link_.close_COM_port();
    // The commands come back once the stopped operation has returned: a click while it still
    // winds down in its wait would find it running and start nothing.
    flags_.operation.after_end([this] { leave_running_state(); });
}

void OperationStop::leave_running_state()
{
    if (flags_.project_opened && hooks.comLockOptions_Click)
        hooks.comLockOptions_Click();
    const std::optional<UiState> ended = state_at_run_end(UI_state_);
    if (ended && hooks.set_ui_state)
        hooks.set_ui_state(*ended);
}
