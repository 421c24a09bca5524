#include "download/option_frame.h"
#include "platform/vb_number.h"

QByteArray option_frame(const QByteArray &body)
{
    QByteArray frame("\x46\xB9\x6A\x00", 4);
    frame.append(char(body.size() + 6)); // 6A, the two length bytes, 8D, the body, sum, 16
    frame.append('\x8D');
    frame.append(body);
    quint8 sum = 0;
    for (qsizetype i = 2; i < frame.size(); ++i)
        sum = quint8(sum + quint8(frame[i]));
    frame.append(char(sum));
    frame.append('\x16');
    return frame;
}

QByteArray clock_field(bool external_oscillator, float MCU_clock_Hz)
{
    if (external_oscillator)
        return QByteArray(4, '\xFF');
    const auto hz = quint32(round_half_even(MCU_clock_Hz));
    QByteArray field;
    for (int shift = 24; shift >= 0; shift -= 8)
        field.append(char((hz >> shift) & 0xFF));
    return field;
}
