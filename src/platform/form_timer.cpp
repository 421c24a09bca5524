/*
 * Runs tick from a QTimer only while enabled with a non-zero interval.
 */
#include "platform/form_timer.h"

FormTimer::FormTimer(int interval_ms, QObject *parent) : QObject(parent)
{
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &FormTimer::tick);
    set_interval(interval_ms);
}

bool FormTimer::set_interval(int ms)
{
    if (ms < 0 || ms > 65535)
        return false;
    interval_ = ms;
    // Restarts even for an unchanged value, so the count begins afresh.
    if (enabled_)
        restart();
    return true;
}

void FormTimer::set_enabled(bool on)
{
    if (on == enabled_)
        return;
    enabled_ = on;
    if (on)
        restart();
    else
        timer_.stop();
}

void FormTimer::restart()
{
    // At 0 the ticks stop while enabled_ stays set.
    if (interval_ > 0)
        timer_.start(interval_);
    else
        timer_.stop();
}
