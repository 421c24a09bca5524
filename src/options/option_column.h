#pragma once

// The columns of the option table.
enum class OptionColumn {
    key = 0,           // the row's key: an option key, a project-file key or a caption's name
    control = 1,       // the control or control array on the main window
    control_class = 2, // descriptive only
    index = 3,         // the array index; empty for a single control
    property = 4,      // "Caption", "Value" or "Text"
    initial = 5,       // what arranging the panel writes into the property
    current_value = 6, // what the panel or a chip showed last (see OptionTable::set_cell)
    // Flags "0"/"1": visible and enabled while idle, while running and while locked.
    visible_idle = 7,
    enabled_idle = 8,
    visible_running = 9,
    enabled_running = 10,
    visible_locked = 11,
    enabled_locked = 12,
    height = 13, // geometry in twips; height is empty in every row
    width = 14,
    top = 15,
    left = 16,
    readback = 17, // the line that reports this choice of a chip
    code = 18,     // the option code "BBbv" (option_code.h)
};

// The enabled flag of a state index: 0 idle, 1 running, 2 locked.
constexpr OptionColumn enabled_column(int state_index)
{
    return OptionColumn(int(OptionColumn::enabled_idle) + 2 * state_index);
}
