/*
 * Builds the boot loader's watchdog-pin and baud-rate request frames and computes the timing and
 * clock-step bytes they carry. The test and set frames share one body (command, reload high and
 * low bytes, the high byte's complement, a doubled count), and request_frame wraps every frame.
 */
#include "serial/baud_frames.h"
#include "platform/vb_number.h"
#include "serial/request_frames.h"

#include <cmath>

namespace {

constexpr double high_clock_hz = 68000000.0;

int digit_value(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ? c.unicode() - '0' : 0;
}

// The body both rate frames begin with: cmd H L (255 - H) count_x2.
QByteArray baud_body(quint8 cmd, quint8 H, quint8 L, quint8 count_x2)
{
    QByteArray body;
    body.append(char(cmd));
    body.append(char(H));
    body.append(char(L));
    body.append(char(255 - H));
    body.append(char(count_x2));
    return body;
}

} // namespace

quint8 WDT_pin_address(bool pin_chosen, const QString &comb_WDT)
{
    if (!pin_chosen || comb_WDT.size() != 4)
        return 0xFF;
    // The fourth character's digit is the high nibble and the second's the low one: '1' at index 1
    // and '2' at index 3 give 0x21; non-digits count 0.
    return quint8(digit_value(comb_WDT.at(3)) * 16 + digit_value(comb_WDT.at(1)));
}

QByteArray WDT_address_frame(quint8 pin)
{
    QByteArray body("\x86", 1);
    body.append(char(pin));
    return request_frame(body);
}

quint8 clock_step(int family, double working_clock_hz)
{
    // The clock is rounded to whole MHz first: 11.0592 MHz gives 11, step 0x82 on family 1, 0x81
    // on family 2, 0x83 on families 3, 4 and 6.
    const double m = std::floor(working_clock_hz / 1000000.0 + 0.5);
    switch (family) {
    case 1:
        return m <= 4 ? 0x83 : m <= 14 ? 0x82 : m <= 29 ? 0x81 : 0x80;
    case 2:
        return m <= 5 ? 0x83 : m <= 10 ? 0x82 : m <= 19 ? 0x81 : 0x80;
    case 3:
    case 4:
    case 6:
        return m <= 1 ? 0x87 : m <= 2 ? 0x86 : m <= 3 ? 0x85 : m <= 6 ? 0x84
             : m <= 12 ? 0x83 : m <= 20 ? 0x82 : m <= 24 ? 0x81 : 0x80;
    default:
        return 0x80;
    }
}

quint8 test_timing_byte(double working_clock_hz, bool TL)
{
    if (!TL)
        return working_clock_hz > high_clock_hz ? 80 : 40;
    const double F = working_clock_hz / 1000000.0;
    if (F <= 0)
        return 255; // no clock: the slowest timing the byte can say
    double timing;
    // The timing falls with the square of the clock in MHz: 2 MHz gives floor(180/4 + 23) = 68,
    // 11.0592 MHz gives floor(540/122.3 + 5) = 9.
    if (F < 4)
        timing = std::floor(180 / (F * F) + 23);
    else if (F < 14)
        timing = std::floor(540 / (F * F) + 5);
    else if (F < 18.432)
        timing = std::floor(850 / (F * F) + 2);
    else if (F < 20.5)
        timing = 4;
    else if (F < 22.2)
        timing = 3;
    else
        timing = 2;
    // Below about 0.88 MHz the first formula exceeds 255.
    return quint8(std::min(timing, 255.0));
}

quint8 set_timing_byte(double rate, double MCU_clock_Hz)
{
    // 1200 baud gives 37.6, rounded to 38; from about 8750 baud up the result stays 23.
    const qint64 timing = std::max<qint64>(23, round_half_even(40 - 0.002 * rate));
    const qint64 doubled = MCU_clock_Hz > high_clock_hz ? 2 * timing : timing;
    return quint8(std::min<qint64>(doubled, 255));
}

QByteArray baud_test_frame(quint8 newBaud_H, quint8 newBaud_L, quint8 timing_byte,
                           quint8 clock_step)
{
    // A low byte of 238 gives (256 - 238) * 2 = 36; the set frame sends 255 instead of capping at
    // 254.
    const int count_x2 = std::min((256 - newBaud_L) * 2, 254);
    QByteArray body = baud_body(0x8F, newBaud_H, newBaud_L, quint8(count_x2));
    body.append(char(timing_byte));
    body.append(char(clock_step));
    return request_frame(body);
}

QByteArray baud_set_frame(quint8 newBaud_H, quint8 newBaud_L, quint8 timing_byte)
{
    const int count = (256 - newBaud_L) * 2;
    QByteArray body = baud_body(0x8E, newBaud_H, newBaud_L, quint8(count > 254 ? 255 : count));
    body.append(char(timing_byte));
    return request_frame(body);
}
