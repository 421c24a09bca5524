/*
 * Prefixes command 8D to a family's body, and encodes the four-byte clock field.
 */
#include "download/option_frame.h"
#include "platform/vb_number.h"
#include "serial/request_frames.h"

QByteArray option_frame(const QByteArray &body)
{
    return request_frame('\x8D' + body);
}

QByteArray clock_field(bool external_oscillator, float MCU_clock_Hz)
{
    if (external_oscillator)
        return QByteArray(4, '\xFF');
    const auto hz = quint32(round_half_even(MCU_clock_Hz));
    QByteArray field;
    // Shifts 24, 16, 8 and 0 put the most significant byte first: 11059200 (0x00A8C000) gives 00
    // A8 C0 00.
    for (int shift = 24; shift >= 0; shift -= 8)
        field.append(char((hz >> shift) & 0xFF));
    return field;
}
