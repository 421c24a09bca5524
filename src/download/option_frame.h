#pragma once
#include <QByteArray>

// The option frame that writes a chip's option bytes: 46 B9 6A 00 Len 8D, the family's body,
// the 8-bit sum of the bytes from 6A to the end of the body, 16. Len counts the bytes from
// 6A to the closing 16. The bodies:
//   family 0:    the option byte;
//   family 2:    OB(1), the baud-timer reload high and low byte, OB(8);
//   families 3, 4: OB(2), OB(3), OB(8), OB(10), OB(11), the clock field;
//   family 6:    OB(0), OB(3), OB(4), OB(8), OB(10), OB(11), the clock field.
QByteArray option_frame(const QByteArray &body);

// The clock field: FF FF FF FF when the options select the external oscillator, else the
// measured clock to the nearest hertz, four bytes, most significant first.
QByteArray clock_field(bool external_oscillator, float MCU_clock_Hz);
