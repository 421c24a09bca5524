#pragma once
#include "platform/form_timer.h"

#include <functional>

class MainSettings;

// The deferred save: a change switches Timer3 on, and its tick half a second later saves every
// setting once, however many changes came in between.
class DeferredSave {
public:
    // Calls into the option panel, which is wired later; an empty hook is skipped.
    struct Hooks {
        // Refresh the enabling of the RS-485 and external-watchdog pin controls (index 0).
        std::function<void(qint16 Index)> opt_485_pin_Click;
        std::function<void(qint16 Index)> opt_External_WDT_Click;
    };

    explicit DeferredSave(MainSettings &settings); // settings must outlive the save

    FormTimer Timer3{500};
    Hooks hooks;

    // Arms the save; arming it again before the tick leaves one save.
    void arm() { Timer3.set_enabled(true); }
    void Timer3_Timer();
    // A save that is due runs now: the window is going, and its timer would never tick.
    void flush()
    {
        if (Timer3.enabled())
            Timer3_Timer();
    }

private:
    MainSettings &settings_;
};
