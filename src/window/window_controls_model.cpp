#include "window/window_controls.h"

namespace {

// The controls of a data file and its serial numbers, in the order they are set.
struct DataFileControl {
    const char *name;
    int index;
};
const DataFileControl data_file_controls[] = {
    {"comLoadDataFile", -1},       {"txtDataFileStart", -1},      {"txtDataFileCheckSum", -1},
    {"cheClearDataBuffer", -1},    {"cheData_Auto_Increase", -1}, {"texData_Auto_Increase", 0},
    {"texData_Auto_Increase", 1},  {"texData_Auto_Increase", 2},  {"texData_Auto_Increase", 3},
    {"optData_Auto_Increase", 0},  {"optData_Auto_Increase", 1},  {"optData_Auto_Increase", 2},
};

} // namespace

QString WindowControls::model_box_text() const
{
    return text(QStringLiteral("txtDevice"));
}

void WindowControls::show_ISP_range(const QString &first, const QString &last)
{
    set_text(QStringLiteral("txtISP_reange"), 0, first);
    set_text(QStringLiteral("txtISP_reange"), 1, last);
}

// comDownSoft_ICE stands on the debug-monitor page, which issue 17 builds; until then there
// is no button to enable.
void WindowControls::enable_debug_monitor_download(bool) {}

bool WindowControls::data_serial_numbers_ticked() const
{
    return serial_numbers_ticked(BufferSide::data);
}

void WindowControls::untick_data_serial_numbers()
{
    tick_serial_numbers(BufferSide::data, false);
}

void WindowControls::enable_data_file_controls(bool enabled)
{
    for (const DataFileControl &control : data_file_controls)
        enable(QString::fromLatin1(control.name), control.index, enabled);
}
