/*
 * Searches the baud table for the fastest rate a clock produces within tolerance, and derives the
 * single- and double-speed reload bytes after a negotiation. produce rounds clock/divisor/rate to
 * a count N and measures the error. calculate_baud tests each rate with the family's timer modes
 * or the plain divisor and writes its out values only on success.
 */
#include "serial/baud_calculation.h"
#include "platform/vb_number.h"
#include "records/mcu_family.h"

#include <cmath>

namespace {

struct TimerMode {
    qint16 flag; // told to the chip as double_baud
    int divisor;
};

// In the order they are tried.
constexpr std::array<TimerMode, 4> timer_modes = {
        {{0xC0, 16}, {0x40, 32}, {0x80, 192}, {0x00, 384}}};
constexpr int plain_divisor = 32;

// One rate produced with one divisor, in the single precision the chip's figures were
// always worked out in.
struct Produced {
    float N = 0;
    float error = 100; // percent
};

Produced produce(qint32 clock, int divisor, qint32 rate)
{
    Produced p;
    // The count is rounded half up: 11059200 Hz, divisor 32 and 9600 baud give exactly 36, so the
    // produced rate is 9600 and the error 0 %.
    p.N = float(std::floor(double(clock) / divisor / rate + 0.5));
    // A zero count keeps the 100 % error, which every window rejects.
    if (p.N <= 0)
        return p;
    const float really = float(double(clock) / divisor / p.N);
    p.error = float((double(really) - rate) / rate * 100);
    return p;
}

} // namespace

qint32 calculate_baud(qint32 crystal_frequency, qint16 &MaxNo, qint32 &baud, float &errNumb,
                      qint16 &double_baud, int family, qint32 max_rate)
{
    if (MaxNo > 11)
        MaxNo = 11;
    if (MaxNo < 1 || crystal_frequency < 1)
        return -1;
    // The table runs slowest first, so walking down from MaxNo returns the fastest fitting rate.
    for (int i = MaxNo; i >= 0; --i) {
        const qint32 rate = baud_table[i];
        if (rate > max_rate)
            continue;
        if (uses_timer_modes(family)) {
            for (const TimerMode &mode : timer_modes) {
                const Produced p = produce(crystal_frequency, mode.divisor, rate);
                // The first mode that fits wins, even if a later one would err less.
                if (p.error > -3.0f && p.error < 4.0f && p.N > 0 && p.N < 256) {
                    MaxNo = qint16(i);
                    baud = rate;
                    errNumb = p.error;
                    double_baud = mode.flag;
                    return qint32(p.N);
                }
            }
        } else {
            const Produced p = produce(crystal_frequency, plain_divisor, rate);
            if (p.error > -3.2f && p.error < 4.0f && p.N >= 3) {
                MaxNo = qint16(i);
                baud = rate;
                errNumb = p.error;
                return qint32(p.N);
            }
        }
    }
    return -1;
}

void set_double_speed_baud_reload(MCU_status &chip_status)
{
    // The timer's steps per bit: baud_H 255 and baud_L 220 give 65536 - 65500 = 36.
    const qint32 count = 65536 - (chip_status.baud_H * 256 + chip_status.baud_L);
    if (chip_status.double_speed) {
        chip_status.baud_H_alt = chip_status.baud_H;
        chip_status.baud_L_alt = chip_status.baud_L;
        // In double speed the present reload is the 6T one; half the count, rounded to even, is
        // the 12T one: 36 becomes 18, reload 65518 (H 255, L 238).
        const qint32 reload = 65536 - qint32(round_half_even(count / 2.0));
        chip_status.baud_L = qint16(reload % 256);
        chip_status.baud_H = qint16(reload / 256);
    } else {
        // From single speed the double-speed count doubles: 36 becomes 72, reload 65464.
        const qint32 reload = 65536 - 2 * count;
        chip_status.baud_L_alt = qint16(reload % 256);
        chip_status.baud_H_alt = qint16(reload / 256);
    }
}
