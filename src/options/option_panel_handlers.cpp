#include "options/option_panel_handlers.h"
#include "platform/control_access.h"
#include "platform/prompter.h"

OptionPanelHandlers::OptionPanelHandlers(ControlAccess &controls, Prompter *prompter)
    : prompter(prompter), controls_(controls)
{
}

void OptionPanelHandlers::arm_deferred_save()
{
    if (hooks.arm_deferred_save)
        hooks.arm_deferred_save();
}

bool OptionPanelHandlers::chosen(const char *name, int index) const
{
    return controls_.get(QString::fromLatin1(name), index, QStringLiteral("Value")).toBool();
}

void OptionPanelHandlers::enable(const char *name, int index, bool on)
{
    controls_.set(QString::fromLatin1(name), index, QStringLiteral("Enabled"), on);
}

void OptionPanelHandlers::comb_485_pin_changed_1()
{
    check_485_WDT_pin_conflict();
    arm_deferred_save();
}

void OptionPanelHandlers::comb_External_WDT_changed_1()
{
    check_485_WDT_pin_conflict();
}

void OptionPanelHandlers::check_485_WDT_pin_conflict()
{
    const QVariant pin_485 =
        controls_.get(QStringLiteral("comb_485_pin"), -1, QStringLiteral("Text"));
    const QVariant pin_WDT =
        controls_.get(QStringLiteral("comb_External_WDT"), -1, QStringLiteral("Text"));
    if (pin_485.isValid() && pin_WDT.isValid() && pin_485.toString() == pin_WDT.toString()
        && prompter)
        prompter->inform(QStringLiteral("请不要用同一个 I/O 口线控制 485 和 外部看门狗。"));
}

void OptionPanelHandlers::opt_485_pin_Click()
{
    const bool use_pin = !chosen("opt_485_pin", 0);
    enable("comb_485_pin", -1, use_pin);
    enable("Lab__485_logic", -1, use_pin);
    enable("opt_485_logic", 0, use_pin);
    enable("opt_485_logic", 1, use_pin);
}

void OptionPanelHandlers::opt_External_WDT_Click()
{
    enable("comb_External_WDT", -1, !chosen("opt_External_WDT", 0));
}

void OptionPanelHandlers::opt_ISP_DEMO_WDT_Click()
{
    enable("comb_WDT", -1, chosen("opt_ISP_DEMO_WDT", 1));
}

void OptionPanelHandlers::opt_485_logic_Click()
{
    arm_deferred_save();
}

// Either beep choice is saved on the change itself, so that it is not lost when the window
// closes before anything else arms the save.
void OptionPanelHandlers::optBeepYes_Click()
{
    arm_deferred_save();
}

void OptionPanelHandlers::optBeepNo_Click()
{
    arm_deferred_save();
}

void OptionPanelHandlers::txt_DEMO_UserCode_Change()
{
    arm_deferred_save();
}

void OptionPanelHandlers::txt_DEMO_UserCode_Click()
{
    arm_deferred_save();
}

void OptionPanelHandlers::txt_DEMO_UserCode_GotFocus()
{
    arm_deferred_save();
}

void OptionPanelHandlers::txt_DEMO_UserCode_LostFocus()
{
    arm_deferred_save();
}
