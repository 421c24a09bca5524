/*
 * Implements the board-pin part of WindowControls by reading option buttons and pin lists by name
 * and enabling the controls each choice governs.
 */
#include "window/window_controls.h"

bool WindowControls::RS485_pin_used() const
{
    // Option 0 of opt_485_pin means no pin, so any other choice counts as used; the external WDT
    // reads the same way.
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
    // Here option 1, not 0, means used.
    return chosen(QStringLiteral("opt_ISP_DEMO_WDT"), 1);
}

void WindowControls::enable_ISP_DEMO_WDT_pin(bool enabled)
{
    enable(QStringLiteral("comb_WDT"), -1, enabled);
}
