/*
 * Builds each outgoing frame whole, as one QByteArray. The boot-loader frames wrap a body in
 * request_head and close it with an 8-bit sum, or with a CRC-16 for the offline board, then 16.
 * Command, erase and information frames fill fixed bodies before that wrap. Data frames copy their
 * payload through data_bytes, which also hands the data sum back to the caller. The ISP-DEMO
 * frames skip request_head: they start with 5A A5 and carry a 16-bit plain sum built inline.
 */
#include "serial/request_frames.h"
#include "serial/checksums.h"

namespace {

// Anything outside 0..255 becomes 00: -1 gives 00, not FF.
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

// 46 B9 6A, Len and the body of a frame that a check of check_size bytes and 16 close; Len
// counts the 6A, its own two bytes, the body, the check and the 16.
QByteArray request_head(const QByteArray &body, int check_size)
{
    QByteArray frame("\x46\xB9\x6A", 3);
    // Example: a five-byte command body with one sum byte gives 5 + 4 + 1 = 10, the 00 0A of
    // command_frame.
    append_be16(frame, int(body.size()) + 4 + check_size);
    return frame + body;
}

QByteArray command_body(int cmd, int family, int param)
{
    QByteArray body;
    body.append(byte_or_zero(cmd));
    body.append(byte_or_zero(family));
    body.append(byte_or_zero(param));
    body.append("\x36\x01", 2);
    return body;
}

// The data bytes of a data frame, copied from source where it holds them.
QByteArray data_bytes(qint32 address, int count, const QByteArray &source, qint32 &sum,
                      bool modulo_256)
{
    QByteArray data(qMax(count, 0), '\0');
    sum = 0;
    for (int i = 0; i < data.size(); ++i) {
        const qint64 at = qint64(address) + i;
        // A position outside source keeps the 00 the array was filled with and adds nothing to the
        // sum.
        if (at < 0 || at >= source.size())
            continue;
        data[i] = source[at];
        sum += quint8(source[at]);
        // With the mask applied after each byte, the running sum ends as the 8-bit sum of the
        // data.
        if (modulo_256)
            sum &= 0xFF;
    }
    return data;
}

} // namespace

QByteArray request_frame(const QByteArray &body)
{
    QByteArray frame = request_head(body, 1);
    // The sum starts at index 2, the 6A, so the 46 B9 are left out of it.
    frame.append(char(byte_sum8(frame, 2, frame.size())));
    frame.append('\x16');
    return frame;
}

QByteArray board_request_frame(const QByteArray &body)
{
    QByteArray frame = request_head(body, 2);
    const auto crc = CRC16_table(frame, 2, frame.size() - 2);
    frame.append(char(crc[0]));
    frame.append(char(crc[1]));
    frame.append('\x16');
    return frame;
}

QByteArray command_frame(int cmd, int family, int param)
{
    return request_frame(command_body(cmd, family, param));
}

QByteArray board_command_frame(int cmd, int family, int param)
{
    return board_request_frame(command_body(cmd, family, param));
}

QByteArray short_command_frame(int cmd)
{
    switch (cmd) {
    // Only these five command codes get a frame.
    case 0x80: case 0x81: case 0x82: case 0x8A: case 0x95: break;
    default: return {};
    }
    return QByteArray("\xFE\xFE\xFE\xFE", 4) + request_frame(QByteArray(1, char(cmd)));
}

QByteArray make_data_frame(qint32 address, int count, quint8 cmd, const QByteArray &source,
                           qint32 &data_sum)
{
    const QByteArray data = data_bytes(address, count, source, data_sum, true);
    QByteArray body(1, char(cmd));
    append_be32(body, address);
    append_be16(body, int(data.size()));
    return request_frame(body + data);
}

QByteArray make_data_frame_new(qint32 address, int count, quint8 cmd, const QByteArray &source,
                               qint32 &data_sum)
{
    const QByteArray data = data_bytes(address, count, source, data_sum, false);
    QByteArray frame("\x5A\xA5", 2);
    // The 14 are the 11 header bytes, the two sum bytes and the closing 16.
    append_be16(frame, int(data.size()) + 14);
    frame.append(char(cmd));
    append_be32(frame, address);
    append_be16(frame, int(data.size()));
    // The sum starts from the data's plain sum and adds the 11 header bytes; append_be16 keeps
    // only its low 16 bits.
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
    // Example: for cmd B0 the sum is 5A + A5 + 00 + 08 + B0 = 1B7, sent as 01 B7.
    for (const char c : frame)
        sum += quint8(c);
    append_be16(frame, sum);
    frame.append('\x16');
    return frame;
}

QByteArray info_request_frame()
{
    return request_frame(QByteArray(1, '\x50'));
}

QByteArray erase_frame(int sectors, qint32 start, qint32 end, bool with_addresses)
{
    QByteArray body("\x84", 1);
    body.append(byte_or_zero(sectors));
    if (with_addresses) {
        append_be24(body, start);
        append_be24(body, end);
    } else {
        // The six 33 keep the body as long as two 24-bit addresses would, so Len stays 0D either
        // way.
        body.append(QByteArray(6, '\x33'));
    }
    return request_frame(body);
}
