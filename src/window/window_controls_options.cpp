#include "window/window_controls.h"
#include "platform/control_access.h"

namespace {

const QString LabLock = QStringLiteral("LabLock");

} // namespace

bool WindowControls::RS485_pin_used() const
{
    return !chosen(QStringLiteral("opt_485_pin"), 0);
}

void WindowControls::enable_RS485_pin_choice(bool enabled)
{
    enable(QStringLiteral("comb_485_pin"), -1, enabled);
    enable(QStringLiteral("Lab__485_logic"), -1, enabled);
    enable(QStringLiteral("opt_485_logic"), 0, enabled);
    enable(QStringLiteral("opt_485_logic"), 1, enabled);
}

QString WindowControls::RS485_pin() const
{
    return text(QStringLiteral("comb_485_pin"));
}

bool WindowControls::external_WDT_used() const
{
    return !chosen(QStringLiteral("opt_External_WDT"), 0);
}

void WindowControls::enable_external_WDT_pin(bool enabled)
{
    enable(QStringLiteral("comb_External_WDT"), -1, enabled);
}

QString WindowControls::external_WDT_pin() const
{
    return text(QStringLiteral("comb_External_WDT"));
}

bool WindowControls::ISP_DEMO_WDT_used() const
{
    return chosen(QStringLiteral("opt_ISP_DEMO_WDT"), 1);
}

void WindowControls::enable_ISP_DEMO_WDT_pin(bool enabled)
{
    enable(QStringLiteral("comb_WDT"), -1, enabled);
}

void WindowControls::set_label_caption(int index, const QString &caption)
{
    controls_.set(LabLock, index, control_property::Caption, caption);
}

void WindowControls::place_label(int index, double top, double left, double width)
{
    controls_.set(LabLock, index, control_property::Top, top);
    controls_.set(LabLock, index, control_property::Left, left);
    controls_.set(LabLock, index, control_property::Width, width);
}

void WindowControls::show_label(int index, bool shown)
{
    controls_.set(LabLock, index, control_property::Visible, shown);
}

void WindowControls::enable_label(int index, bool enabled)
{
    enable(LabLock, index, enabled);
}
