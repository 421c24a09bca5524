/*
 * Holds WindowControls' shared helpers: each reads or writes one property of a named control
 * through ControlAccess, where the index picks a member of a control array and -1 is passed for a
 * control without one.
 */
#include "window/window_controls.h"
#include "platform/control_access.h"

WindowControls::WindowControls(ControlAccess &controls) : controls_(controls) {}

QString WindowControls::text(const QString &name, int index) const
{
    return controls_.get(name, index, control_property::Text).toString();
}

void WindowControls::set_text(const QString &name, int index, const QString &text)
{
    controls_.set(name, index, control_property::Text, text);
}

bool WindowControls::ticked(const QString &name, int index) const
{
    // A check box's Value is read as a number, and any nonzero value counts as ticked, while an
    // option button's is read as a bool.
    return controls_.get(name, index, control_property::Value).toInt() != 0;
}

bool WindowControls::chosen(const QString &name, int index) const
{
    return controls_.get(name, index, control_property::Value).toBool();
}

QString side_control(BufferSide side, const char *program, const char *data)
{
    // Any side other than program gives the data name.
    return QString::fromLatin1(side == BufferSide::program ? program : data);
}

void WindowControls::set_value(const QString &name, int index, const QVariant &value)
{
    controls_.set(name, index, control_property::Value, value);
}

void WindowControls::enable(const QString &name, int index, bool enabled)
{
    controls_.set(name, index, control_property::Enabled, enabled);
}
