/*
 * Cuts an area of the board image into 512-byte blocks and each block into frame spans;
 * board_data_frame turns one span into a framed request through board_request_frame, and
 * is_board_acknowledgement checks a reply's command byte.
 */
#include "offline/board_data_frames.h"
#include "serial/request_frames.h"

#include <algorithm>

namespace {

constexpr quint8 resend_mark = 0x30;
constexpr quint8 acknowledgement = 0x80;

} // namespace

QVector<BoardBlock> board_blocks(qint32 start, qint32 end)
{
    const qint32 first = start / board_block_size * board_block_size;
    // Example: start 100 and end 1300 give full blocks 0..511 and 512..1023, then the last block
    // 1024..1300.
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
    constexpr int head_size = 7; // command, 32-bit address, count
    QByteArray body(head_size + count, '\0');
    // Bytes 1 and 2 stay zero, so only the low 16 bits of the address go into the frame.
    body[0] = char(resend ? resend_mark : 0x00);
    body[3] = char(address >> 8);
    body[4] = char(address);
    body[5] = char(count >> 8);
    body[6] = char(count);
    for (int i = 0; i < count; ++i) {
        const qint64 at = qint64(address) + i;
        // Data positions outside the buffer keep the zero that body was filled with.
        if (at >= 0 && at < buffer.size())
            body[head_size + i] = buffer[at];
    }
    return board_request_frame(body);
}

bool is_board_acknowledgement(const QByteArray &reply)
{
    // A reply of four bytes or fewer never counts as an acknowledgement.
    return reply.size() > 3 && quint8(reply[3]) == acknowledgement;
}
