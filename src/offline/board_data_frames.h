#pragma once
#include <QByteArray>
#include <QVector>

// How an area of the board's image goes out: 512-byte blocks, each in data frames of at most
// packet_size bytes that the board acknowledges one by one.

constexpr int board_packet_size = 128;
constexpr qint32 board_block_size = 512;

// The blocks of an area start..end (inclusive): full blocks from start lowered to a multiple of
// 512 up to the block that holds end (at least one), then that block from its start to end,
// marked last. start and end lie in different blocks.
struct BoardBlock {
    qint32 from = 0;
    qint32 to = 0;
    bool last = false;
};
QVector<BoardBlock> board_blocks(qint32 start, qint32 end);

// The frames of a block from..to: packet_size bytes each, the last one what remains.
struct BoardFrameSpan {
    qint32 address = 0;
    int count = 0;
};
QVector<BoardFrameSpan> block_frames(qint32 from, qint32 to, int packet_size);

// 46 B9 6A, L = count + 13 (high byte first), 30 for the first frame of a block sent again
// (resend) else 00, 00 00, the 16-bit address, count, buffer[address ..] (00 outside buffer),
// the CRC-16 of the bytes from the 6A through the data (low byte first), 16.
QByteArray board_data_frame(const QByteArray &buffer, qint32 address, int count, bool resend);

// A reply acknowledges a data frame when its command byte (index 3) is 80.
bool is_board_acknowledgement(const QByteArray &reply);
