/*
 * Connects Timer3's tick to Timer3_Timer, which stops the timer before saving, so each arming
 * gives one save before the pin hooks run.
 */
#include "settings/deferred_save.h"
#include "settings/main_settings.h"

DeferredSave::DeferredSave(MainSettings &settings) : settings_(settings)
{
    QObject::connect(&Timer3, &FormTimer::tick, &Timer3, [this] { Timer3_Timer(); });
}

void DeferredSave::Timer3_Timer()
{
    Timer3.set_enabled(false);
    settings_.save_settings();
    if (hooks.opt_485_pin_Click)
        hooks.opt_485_pin_Click(0);
    if (hooks.opt_External_WDT_Click)
        hooks.opt_External_WDT_Click(0);
}
