#include "offline/board_data_frames.h"
#include "serial/checksums.h"

#include <algorithm>

namespace {

constexpr quint8 resend_mark = 0x30;
constexpr quint8 acknowledgement = 0x80;
constexpr int header_size = 12; // 46 B9 6A, L, command, 32-bit address, count
constexpr int crc_from = 2;     // the CRC covers the frame from its 6A

} // namespace

QVector<BoardBlock> board_blocks(qint32 start, qint32 end)
{
    const qint32 first = start / board_block_size * board_block_size;
    const qint32 full = std::max(1, end / board_block_size - first / board_block_size);
    QVector<BoardBlock> blocks;
    for (qint32 i = 0; i < full; ++i) {
        const qint32 s = first + i * board_block_size;
        blocks.append({s, s + board_block_size - 1, false});
    }
    blocks.append({end / board_block_size * board_block_size, end, true});
    return blocks;
}

QVector<BoardFrameSpan> block_frames(qint32 from, qint32 to, int packet_size)
{
    QVector<BoardFrameSpan> frames;
    for (qint32 address = from; address <= to; address += packet_size) {
        const int count = address + packet_size - 1 < to ? packet_size : int(to - address + 1);
        frames.append({address, count});
    }
    return frames;
}

QByteArray board_data_frame(const QByteArray &buffer, qint32 address, int count, bool resend)
{
    const int L = count + 13;
    QByteArray frame(header_size + count + 3, '\0');
    frame[0] = '\x46';
    frame[1] = '\xB9';
    frame[2] = '\x6A';
    frame[3] = char(L >> 8);
    frame[4] = char(L);
    frame[5] = char(resend ? resend_mark : 0x00);
    frame[8] = char(address >> 8);
    frame[9] = char(address);
    frame[10] = char(count >> 8);
    frame[11] = char(count);
    for (int i = 0; i < count; ++i) {
        const qint64 at = qint64(address) + i;
        if (at >= 0 && at < buffer.size())
            frame[header_size + i] = buffer[at];
    }
    const auto crc = CRC16_table(frame, crc_from, header_size - crc_from + count);
    frame[header_size + count] = char(crc[0]);
    frame[header_size + count + 1] = char(crc[1]);
    frame[header_size + count + 2] = '\x16';
    return frame;
}

bool is_board_acknowledgement(const QByteArray &reply)
{
    return reply.size() > 3 && quint8(reply[3]) == acknowledgement;
}
