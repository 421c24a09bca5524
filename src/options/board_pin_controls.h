#pragma once
#include <QString>

// The settings of the user's board beside the option groups, as their handlers read and set
// them; the window implements it.
class BoardPinControls {
public:
    virtual ~BoardPinControls() = default;

    // An I/O pin switches an RS-485 driver (the choice "no RS-485" is not made); its pin list
    // and the logic choice then apply.
    virtual bool RS485_pin_used() const = 0;
    virtual void enable_RS485_pin_choice(bool enabled) = 0;
    virtual QString RS485_pin() const = 0;
    // An I/O pin feeds an external watchdog (the choice "none" is not made); its pin list
    // then applies.
    virtual bool external_WDT_used() const = 0;
    virtual void enable_external_WDT_pin(bool enabled) = 0;
    virtual QString external_WDT_pin() const = 0;
    // An I/O pin feeds a watchdog during an ISP-DEMO download (that choice is made); its pin
    // list then applies.
    virtual bool ISP_DEMO_WDT_used() const = 0;
    virtual void enable_ISP_DEMO_WDT_pin(bool enabled) = 0;
};
