#pragma once
#include <functional>

class BoardPinControls;
class Prompter;

// The handlers of the controls beside the option groups: the RS-485 pin and its logic, the
// external-watchdog pin, the watchdog pin fed during an ISP-DEMO download, the success beep
// and the ISP-DEMO user code. They keep the dependent controls enabled, warn when the RS-485
// pin and the external-watchdog pin are the same, and arm the deferred settings save where a
// change must reach the settings store.
class OptionPanelHandlers {
public:
    struct Hooks {
        // Arms the deferred save of all settings (Timer3 of the settings); empty: nothing.
        std::function<void()> arm_deferred_save;
    };
    Hooks hooks;
    // The message boxes; the window gives its own, tests a recording one.
    Prompter *prompter;

    // pins must outlive the handlers.
    OptionPanelHandlers(BoardPinControls &pins, Prompter *prompter);

    // A pin chosen for the RS-485 driver: the conflict test, then the save.
    void comb_485_pin_changed_1();
    // A pin chosen for the external watchdog: the conflict test only.
    void comb_External_WDT_changed_1();
    // A notice when both pins are the same; nothing is changed.
    void check_485_WDT_pin_conflict();

    // These three only bring the companion controls in line with the chosen button and never
    // arm the save: the deferred save calls the first two after saving.
    void opt_485_pin_Click();
    void opt_External_WDT_Click();
    void opt_ISP_DEMO_WDT_Click();

    void opt_485_logic_Click();
    void optBeepYes_Click();
    void optBeepNo_Click();
    void txt_DEMO_UserCode_Change();
    void txt_DEMO_UserCode_Click();
    void txt_DEMO_UserCode_GotFocus();
    void txt_DEMO_UserCode_LostFocus();

private:
    void arm_deferred_save();

    BoardPinControls &pins_;
};
