/*
 * Routes the option-panel events to the board-pin controls and the deferred save. Pin-list changes
 * run the RS-485 and external-watchdog conflict test, pin-button clicks re-enable their companion
 * pin controls through BoardPinControls, and the logic, beep and user-code events only arm the
 * save through the hook. No state is kept beyond the pin controls and the prompter.
 */
#include "options/option_panel_handlers.h"
#include "options/board_pin_controls.h"
#include "platform/prompter.h"

OptionPanelHandlers::OptionPanelHandlers(BoardPinControls &pins, Prompter *prompter)
    : prompter(prompter), pins_(pins)
{
}

void OptionPanelHandlers::arm_deferred_save()
{
    if (hooks.arm_deferred_save)
        hooks.arm_deferred_save();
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
    // The notice needs both an equal pin pair and a prompter, so with a null prompter a conflict
    // passes without a word.
    if (pins_.RS485_pin() == pins_.external_WDT_pin() && prompter)
        prompter->inform(QStringLiteral("请不要用同一个 I/O 口线控制 485 和 外部看门狗。"));
}

void OptionPanelHandlers::opt_485_pin_Click()
{
    pins_.enable_RS485_pin_choice(pins_.RS485_pin_used());
}

void OptionPanelHandlers::opt_External_WDT_Click()
{
    pins_.enable_external_WDT_pin(pins_.external_WDT_used());
}

void OptionPanelHandlers::opt_ISP_DEMO_WDT_Click()
{
    pins_.enable_ISP_DEMO_WDT_pin(pins_.ISP_DEMO_WDT_used());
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
