/*
 * Implements the serial-number part of WindowControls for either buffer side. It resolves the
 * side's check box, its four number boxes and its three numeral-system buttons by name, then
 * passes on to the shared helpers.
 */
#include "window/window_controls.h"

namespace {

QString check_box(BufferSide side)
{
    return side_control(side, "cheAuto_Increase", "cheData_Auto_Increase");
}

QString boxes(BufferSide side)
{
    return side_control(side, "texAuto_Increase", "texData_Auto_Increase");
}

QString systems(BufferSide side)
{
    return side_control(side, "optAuto_Increase", "optData_Auto_Increase");
}

} // namespace

bool WindowControls::serial_numbers_ticked(BufferSide side) const
{
    return ticked(check_box(side));
}

void WindowControls::tick_serial_numbers(BufferSide side, bool on)
{
    // The check box takes its Value as 1 or 0, which ticked reads back as nonzero.
    set_value(check_box(side), -1, on ? 1 : 0);
}

QString WindowControls::serial_number_box(BufferSide side, int box) const
{
    return text(boxes(side), box);
}

void WindowControls::set_serial_number_box(BufferSide side, int box, const QString &value)
{
    set_text(boxes(side), box, value);
}

bool WindowControls::numeral_system_chosen(BufferSide side, int system) const
{
    return chosen(systems(side), system);
}

void WindowControls::choose_numeral_system(BufferSide side, int system)
{
    // Only the chosen button is set true; the other buttons of the group are not written here.
    set_value(systems(side), system, true);
}

void WindowControls::enable_serial_number_inputs(BufferSide side, bool enabled)
{
    for (int box = 0; box <= 3; ++box)
        enable(boxes(side), box, enabled);
    for (int system = 0; system <= 2; ++system)
        enable(systems(side), system, enabled);
}
