#pragma once
#include <QString>

// What the user chose for the download line, read by the serial link at the moment it needs
// it. The window implements it over its controls.
class LineChoices {
public:
    virtual ~LineChoices() = default;
    // combCommPort: the device path of the port, e.g. "/dev/ttyUSB0".
    virtual QString port_path() const = 0;
    // cobBaudMax: the highest rate to negotiate, as its text ("115200").
    virtual QString highest_rate() const = 0;
    // opt_ISP_DEMO_WDT element 1: a pin of the chip feeds an external watchdog.
    virtual bool external_WDT() const = 0;
    // comb_WDT: that pin's name, e.g. "P1.3".
    virtual QString WDT_pin() const = 0;
    // cheTL: the rate test takes its timing byte from the chip's clock.
    virtual bool TL() const = 0;
};
