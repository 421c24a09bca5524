/*
 * Picks the time a data frame's acknowledgement may take from two step tables, one by clock and
 * one by line rate, and returns the larger.
 */
#include "serial/reply_timeout.h"

#include <algorithm>

int reply_timeout_table(double MCU_clock_Hz, double baud)
{
    int by_clock;
    if (MCU_clock_Hz < 3e6)
        by_clock = 4000;
    else if (MCU_clock_Hz < 4e6)
        by_clock = 3000;
    else if (MCU_clock_Hz < 6e6)
        by_clock = 2000;
    else if (MCU_clock_Hz < 8e6)
        by_clock = 1500;
    else if (MCU_clock_Hz < 12e6)
        by_clock = 1200;
    else
        by_clock = 1000;

    int floor_by_line = 0;
    if (baud <= 1200)
        floor_by_line = 5000;
    else if (baud <= 2400)
        floor_by_line = 3000;
    else if (baud <= 4800)
        floor_by_line = 2000;
    else if (baud <= 9600)
        floor_by_line = 1500;
    // Example: 11.0592 MHz at 2400 Bd gives 1200 by clock and 3000 by line, so 3000 ms.
    return std::max(by_clock, floor_by_line);
}
