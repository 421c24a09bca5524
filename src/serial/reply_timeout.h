#pragma once
#include <QtGlobal>

// The time a data frame's acknowledgement may take, in ms: by the chip's clock (4000 ms
// below 3 MHz down to 1000 ms from 12 MHz), raised for slow lines (at least 5000 ms at
// 1200 Bd or less, 3000 at 2400, 2000 at 4800, 1500 at 9600).
int reply_timeout_table(double MCU_clock_Hz, double baud);
