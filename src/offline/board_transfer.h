#pragma once
#include "offline/board_data_frames.h"

#include <QByteArray>

class BoardExchange;
class TransferProgress;

enum class TransferOutcome { done, failed, stopped };

// Writes areas of a buffer (the board's image) into the offline board, block by block. A block
// whose frames are not all acknowledged is sent again from its first frame, which then carries
// the resend mark: up to 6 attempts for a full block, 3 for an area's last block. The bar
// follows the full blocks and the label counts kilobytes ("8.000K"); both are hidden after a
// complete area and keep their last state after a failure or a stop. No message is written.
class BoardTransfer {
public:
    // board and progress must outlive the transfer; reply_ms is each frame's time-out.
    BoardTransfer(BoardExchange &board, TransferProgress &progress, int reply_ms,
                  int packet_size = board_packet_size);

    // Buffer start..end, which lie in different 512-byte blocks below 0x10000.
    TransferOutcome TJXZ_program_area(const QByteArray &buffer, qint32 start, qint32 end);
    // One attempt at the block from..to; only its first frame carries the mark.
    TransferOutcome TJXZ_program_block(const QByteArray &buffer, qint32 from, qint32 to,
                                       bool mark);
    TransferOutcome TJXZ_send_data_frame(const QByteArray &buffer, qint32 address, int count,
                                         bool mark);

private:
    // Up to `attempts` attempts at one block, the first without the mark.
    TransferOutcome send_block(const QByteArray &buffer, const BoardBlock &block, int attempts);

    BoardExchange &board_;
    TransferProgress &progress_;
    int reply_ms_;
    int packet_size_;
};
