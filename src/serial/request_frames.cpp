#include "serial/request_frames.h"
#include "serial/checksums.h"

namespace {

char byte_or_zero(int value)
{
    return (value >= 0 && value <= 0xFF) ? char(value) : '\0';
}

void append_be16(QByteArray &frame, qint32 value)
{
    frame.append(char((value >> 8) & 0xFF));
    frame.append(char(value & 0xFF));
}

void append_be24(QByteArray &frame, qint32 value)
{
    frame.append(char((value >> 16) & 0xFF));
    append_be16(frame, value);
}

void append_be32(QByteArray &frame, qint32 value)
{
    frame.append(char((quint32(value) >> 24) & 0xFF));
    append_be24(frame, value);
}

// 46 B9 6A and the length field, for a frame whose Len counts from the 6A through the 16.
QByteArray request_head(int len)
{
    QByteArray frame("\x46\xB9\x6A", 3);
    append_be16(frame, len);
    return frame;
}

// Closes a request frame with the 8-bit sum from the 6A on and the end byte.
QByteArray &close_with_sum(QByteArray &frame)
{
    frame.append(char(byte_sum8(frame, 2, frame.size())));
    frame.append('\x16');
    return frame;
}

// The data bytes of a data frame, copied from source where it holds them.
QByteArray data_bytes(qint32 address, int count, const QByteArray &source, qint32 &sum,
                      bool modulo_256)
{
    QByteArray data(qMax(count, 0), '\0');
    sum = 0;
    for (int i = 0; i < data.size(); ++i) {
        const qint64 at = qint64(address) + i;
        if (at < 0 || at >= source.size())
            continue;
        data[i] = source[at];
        sum += quint8(source[at]);
        if (modulo_256)
            sum &= 0xFF;
    }
    return data;
}

} // namespace

QByteArray command_frame(int cmd, int family, int param)
{
    QByteArray frame = request_head(0x0A);
    frame.append(byte_or_zero(cmd));
    frame.append(byte_or_zero(family));
    frame.append(byte_or_zero(param));
    frame.append("\x36\x01", 2);
    return close_with_sum(frame);
}

QByteArray board_command_frame(int cmd, int family, int param)
{
    QByteArray frame = request_head(0x0B);
    frame.append(byte_or_zero(cmd));
    frame.append(byte_or_zero(family));
    frame.append(byte_or_zero(param));
    frame.append("\x36\x01", 2);
    const auto crc = CRC16_table(frame, 2, frame.size() - 2);
    frame.append(char(crc[0]));
    frame.append(char(crc[1]));
    frame.append('\x16');
    return frame;
}

QByteArray short_command_frame(int cmd)
{
    switch (cmd) {
    case 0x80: case 0x81: case 0x82: case 0x8A: case 0x95: break;
    default: return {};
    }
    QByteArray frame("\xFE\xFE\xFE\xFE", 4);
    QByteArray request = request_head(0x06);
    request.append(char(cmd));
    return frame + close_with_sum(request);
}

QByteArray make_data_frame(qint32 address, int count, quint8 cmd, const QByteArray &source,
                           qint32 &data_sum)
{
    const QByteArray data = data_bytes(address, count, source, data_sum, true);
    QByteArray frame = request_head(int(data.size()) + 12);
    frame.append(char(cmd));
    append_be32(frame, address);
    append_be16(frame, int(data.size()));
    frame.append(data);
    return close_with_sum(frame);
}

QByteArray make_data_frame_new(qint32 address, int count, quint8 cmd, const QByteArray &source,
                               qint32 &data_sum)
{
    const QByteArray data = data_bytes(address, count, source, data_sum, false);
    QByteArray frame("\x5A\xA5", 2);
    append_be16(frame, int(data.size()) + 14);
    frame.append(char(cmd));
    append_be32(frame, address);
    append_be16(frame, int(data.size()));
    qint64 sum = data_sum;
    for (const char c : frame)
        sum += quint8(c);
    frame.append(data);
    append_be16(frame, qint32(sum));
    frame.append('\x16');
    return frame;
}

QByteArray DEMO_command_frame(int cmd)
{
    QByteArray frame("\x5A\xA5\x00\x08", 4);
    frame.append(byte_or_zero(cmd));
    int sum = 0;
    for (const char c : frame)
        sum += quint8(c);
    append_be16(frame, sum);
    frame.append('\x16');
    return frame;
}

QByteArray info_request_frame()
{
    QByteArray frame = request_head(0x06);
    frame.append('\x50');
    return close_with_sum(frame);
}

QByteArray erase_frame(int sectors, qint32 start, qint32 end, bool with_addresses)
{
    QByteArray frame = request_head(0x0D);
    frame.append('\x84');
    frame.append(byte_or_zero(sectors));
    if (with_addresses) {
        append_be24(frame, start);
        append_be24(frame, end);
    } else {
        frame.append(QByteArray(6, '\x33'));
    }
    return close_with_sum(frame);
}
