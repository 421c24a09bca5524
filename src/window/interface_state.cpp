#include "window/interface_state.h"
#include "catalogue/model_selection.h"
#include "options/option_panel.h"
#include "platform/control_access.h"

namespace {

// A control and its enabling in the states idle, running, locked and running while locked
// ('E' enabled, 'D' disabled).
struct StateEnabling {
    const char *name;
    int index;
    const char *by_state;
};

// Applied in this order; the data-file controls are set between the two lists.
const StateEnabling model_and_file_controls[] = {
    {"txtDevice", -1, "EDDD"},         {"txtAP_FileStart", -1, "EDDD"},
    {"txtFileCheckSum", -1, "EDDD"},   {"cheClearAP_Buffer", -1, "EDDD"},
    {"cheClearDataBuffer", -1, "EDDD"}, {"comLoadFile", -1, "EDDD"},
};

const StateEnabling command_controls[] = {
    {"Command3", -1, "EDDD"},          {"comDownload", 0, "EDED"},
    {"comDownload", 1, "EDED"},        {"comTJXZ", -1, "EDDD"},
    {"comOpenCOM", 0, "EDDD"},         {"comOpenBatchFile", -1, "EDED"},
    {"comSaveBatchFile", -1, "EDED"},  {"comLockOptions", -1, "EDDD"},
    {"comUnlockOptions", -1, "EDED"},  {"comMastWindow", -1, "EDDD"},
    {"comDebugSend", -1, "EDDD"},      {"comAutoSend", -1, "EDDD"},
    {"com_Demo_DownLoad", -1, "EDED"}, {"com_Demo_Re_DownLoad", -1, "EDED"},
    {"comSendUserCode", -1, "EDDD"},   {"comReadChipLock", -1, "EDED"},
    {"comStoreFile", -1, "EDDD"},      {"comDownSoft_ICE", -1, "EDDD"},
    {"com_Demo_Stop", -1, "DEDE"},     {"comStop_Download", -1, "DEDE"},
    // The port, the rate and the counter too: a port or rate changed during an operation
    // would send its next reopen to another device, and the counter's question would hold
    // the run.
    {"combCommPort", -1, "EDED"},      {"cobBaudMax", -1, "EDED"},
    {"comClear_OK_Count", -1, "EDED"},
};

template <std::size_t n>
void apply(ControlAccess &controls, const StateEnabling (&list)[n], int column)
{
    for (const StateEnabling &row : list)
        controls.set(QString::fromLatin1(row.name), row.index, control_property::Enabled,
                     row.by_state[column] == 'E');
}

} // namespace

InterfaceState::InterfaceState(UiState &UI_state, ControlAccess &controls, OptionPanel &panel,
                               ModelSelection &selection)
    : UI_state_(UI_state), controls_(controls), panel_(panel), selection_(selection)
{
}

void InterfaceState::set_ui_state(UiState state)
{
    UI_state_ = state;
    const int column = int(state); // of the enabling strings
    if (column < 0 || column > 3)
        return;
    panel_.enable_option_controls();
    apply(controls_, model_and_file_controls, column);
    // A separate data file only for a model with a data-flash area, and only while idle.
    selection_.enable_data_file_controls(state == UiState::idle
                                         && selection_.has_data_flash_area());
    apply(controls_, command_controls, column);
}
