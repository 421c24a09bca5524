#pragma once
#include "records/mcu_status.h"

#include <QtGlobal>

#include <array>

// The rates the search knows, slowest first; the index is what MaxNo counts.
inline constexpr std::array<qint32, 12> baud_table = {1200,  2400,  4800,  9600,
                                                      11520, 12800, 14400, 19200,
                                                      28800, 38400, 57600, 115200};

// The highest rate of baud_table at or below index MaxNo and at or below max_rate (the
// user's highest rate) that a chip of the family clocked at crystal_frequency Hz produces
// within the family's error window. Families 3, 4 and 6 try the timer modes C0 (divisor 16),
// 40 (32), 80 (192) and 00 (384) in that order and need a count of 1 to 255; the others
// divide by 32 and need a count of at least 3. The window is -3.0 % (-3.2 % without modes) to
// +4.0 %, both open.
//
// MaxNo above 11 is cut to 11, also when nothing fits. Returns the count N of the chosen rate
// and sets MaxNo to its index, baud to the rate, errNumb to its error in percent and, for
// families 3, 4 and 6, double_baud to the mode flag. Returns -1, leaving the out values
// alone, when MaxNo is below 1, the clock below 1 Hz or nothing fits.
qint32 calculate_baud(qint32 crystal_frequency, qint16 &MaxNo, qint32 &baud, float &errNumb,
                      qint16 &double_baud, int family, qint32 max_rate);

// After a negotiation: baud_H/baud_L become the reload for 12T single speed and
// baud_H_alt/baud_L_alt the reload for 6T double speed (twice the count), whichever mode the
// chip was in (double_speed).
void set_double_speed_baud_reload(MCU_status &chip_status);
