/*
 * Enables the option panel's controls for the current UI state. The common project-item rows come
 * first, then the selected family's rows, and each control's Enabled comes from that row's enabled
 * flag for the state. Family 3 reuses family 4's rows. While idle, families with a watchdog
 * prescaler also get the watchdog rule, which ties the idle-watchdog choices and the prescaler to
 * the power-on watchdog button. Option10_Click either reruns the whole enabling or switches the
 * prescaler controls directly.
 */
#include "options/option_layout.h"
#include "options/option_panel.h"
#include "options/option_rows.h"
#include "options/option_table.h"
#include "platform/control_access.h"
#include "platform/vb_number.h"
#include "records/mcu_family.h"

#include <QtGlobal>

namespace {

using control_property::Enabled;

constexpr int project_item_plane = OptionTable::project_item_plane;

} // namespace

void OptionPanel::enable_option_controls()
{
    // UI_state_ is clamped to 0..2, so the flag column used is 8, 10 or 12.
    const int state_index = qBound(0, int(UI_state_), 2); // running while locked counts as locked
    enable_common_items(state_index);
    switch (selected_MCU_.family) {
    case 0: enable_option_controls_family0(state_index); break;
    case 1: enable_option_controls_family1(state_index); break;
    case 2: enable_option_controls_family2(state_index); break;
    case 3: enable_option_controls_family3(state_index); break;
    case 4: enable_option_controls_family4(state_index); break;
    case 6: enable_option_controls_family6(state_index); break;
    default: break; // family 5 has no options
    }
}

void OptionPanel::enable_common_items(int state_index)
{
    const OptionColumn column = enabled_column(state_index);
    // The common rows are the first option_rows_common.size() rows of the project-item plane. A
    // flag counts only when it reads as a number above 0.
    table_.clear_option_values();
    for (int row = 0; row < int(option_rows_common.size()); ++row) {
        const OptionControl control = table_.row_control(row, project_item_plane);
        set(control.name, control.index, Enabled,
            val(table_.cell(column, row, project_item_plane)) > 0);
    }
    // The data-file controls are enabled only when both hooks are set and the chip has a data
    // flash area; a missing has_data_flash_area hook disables them.
    if (hooks.enable_data_file_controls)
        hooks.enable_data_file_controls(hooks.has_data_flash_area && hooks.has_data_flash_area());
}

void OptionPanel::enable_option_controls_family0(int state_index)
{
    enable_family_rows(0, state_index);
}

void OptionPanel::enable_option_controls_family1(int state_index)
{
    enable_family_rows(1, state_index);
}

void OptionPanel::enable_option_controls_family2(int state_index)
{
    enable_family_rows(2, state_index);
}

void OptionPanel::enable_option_controls_family3(int state_index)
{
    enable_option_controls_family4(state_index);
}

void OptionPanel::enable_option_controls_family4(int state_index)
{
    enable_family_rows(4, state_index);
}

void OptionPanel::enable_option_controls_family6(int state_index)
{
    enable_family_rows(6, state_index);
}

void OptionPanel::enable_family_rows(int family, int state_index)
{
    const OptionLayout layout = option_layout(family);
    const OptionColumn column = enabled_column(state_index);
    table_.clear_option_values();
    // Where several rows name one control, the last of them decides.
    for (int row = 0; row < layout.row_count; ++row) {
        const OptionControl control = table_.row_control(row, layout.plane);
        set(control.name, control.index, Enabled, val(table_.cell(column, row, layout.plane)) > 0);
    }
    // This runs after the row loop, so it overrides the idle flags of the three watchdog controls.
    if (has_watchdog_prescaler(family) && state_index == 0) // family 3 comes here as 4
        apply_watchdog_rule(layout.plane, layout.row_count - 1);
}

// While idle, the idle-watchdog choice and the prescaler only matter, and are only enabled,
// when the watchdog starts at power-on.
void OptionPanel::apply_watchdog_rule(int plane, int last_row)
{
    // The search starts at row 10, so keys in rows 0 to 9 are never found. Without the deciding
    // row, nothing changes.
    const int deciding_row =
        table_.find_row(plane, QStringLiteral("Power_On_Run_WDT_YES"), 10, last_row);
    if (deciding_row < 0)
        return;
    const OptionControl deciding = table_.row_control(deciding_row, plane);
    const bool run_at_power_on =
        controls_.get(deciding.name, deciding.index, QStringLiteral("Value")).toBool();
    for (const char *key : {"Idle_Run_WDT_YES", "Idle_Run_WDT_NO", "WDT_Prescalar"}) {
        const int row = table_.find_row(plane, QString::fromLatin1(key), 10, last_row);
        if (row < 0)
            continue;
        const OptionControl control = table_.row_control(row, plane);
        set(control.name, control.index, Enabled, run_at_power_on);
    }
}

void OptionPanel::Option10_Click()
{
    // These families re-enable the whole panel from the table for the current state. For the
    // others, button 1 of Option10 decides: when it is chosen, Label20, the prescaler box,
    // LabOption 11 and both Option11 buttons are disabled, and otherwise they are enabled.
    if (Option10_runs_enabling(selected_MCU_.family)) {
        enable_option_controls();
        return;
    }
    // Elsewhere Option10_1 switches the prescaler row and group 11 off, whatever the state.
    const bool enable =
        !controls_.get(QStringLiteral("Option10"), 1, QStringLiteral("Value")).toBool();
    set(QStringLiteral("Label20"), Enabled, enable);
    set(QStringLiteral("comWDT_Prescalar"), Enabled, enable);
    set(QStringLiteral("LabOption"), 11, Enabled, enable);
    set(QStringLiteral("Option11"), 0, Enabled, enable);
    set(QStringLiteral("Option11"), 1, Enabled, enable);
}
