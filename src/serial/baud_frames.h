#pragma once
#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The boot-loader frames of the rate negotiation: the external-watchdog pin (86), the rate
// test (8F) and the rate set (8E), with the bytes derived from the clock and the rate.

// The pin that feeds an external watchdog: bit x 16 + port for a four-character pin name
// such as "P1.3" (0x31) when a pin is chosen, a non-digit in those places counting 0; 0xFF
// when no pin is chosen or the name has another length.
quint8 WDT_pin_address(bool pin_chosen, const QString &comb_WDT);
// 46 B9 6A 00 07 86 pin Chk 16.
QByteArray WDT_address_frame(quint8 pin);

// The clock-step byte of the test frame for the family and the working clock in Hz.
quint8 clock_step(int family, double working_clock_hz);
// The test frame's timing byte: 40, or 80 above a 68 MHz working clock; with TL ticked taken
// from the clock instead (never dividing by zero, at most 255).
quint8 test_timing_byte(double working_clock_hz, bool TL);
// The set frame's timing byte: the larger of 23 and (40 - 0.002 x rate) rounded, doubled
// when the chip's clock is above 68 MHz.
quint8 set_timing_byte(double rate, double MCU_clock_Hz);

// 46 B9 6A 00 0C 8F H L (255 - H) count_x2 timing clock_step Chk 16, where count_x2 is
// (256 - L) x 2 cut to 254.
QByteArray baud_test_frame(quint8 newBaud_H, quint8 newBaud_L, quint8 timing_byte,
                           quint8 clock_step);
// 46 B9 6A 00 0B 8E H L (255 - H) count_x2 timing Chk 16, where count_x2 is (256 - L) x 2
// and 255 when that is above 254.
QByteArray baud_set_frame(quint8 newBaud_H, quint8 newBaud_L, quint8 timing_byte);
