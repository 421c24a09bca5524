/*
 * Writes one area of a buffer into the offline board through BoardExchange, in the blocks given by
 * board_blocks. Each block is tried by send_block. Each attempt is split into frames of
 * packet_size_ by block_frames, and each frame is a single exchange that counts as done only on an
 * acknowledgement. A stop from the exchange ends everything at once. A failed frame ends the
 * attempt, and the block is sent again from its start.
 */
#include "offline/board_transfer.h"
#include "offline/board_exchange.h"
#include "offline/transfer_progress.h"
#include "platform/kilobytes_text.h"

namespace {

constexpr int full_block_attempts = 6;
constexpr int last_block_attempts = 3;

QString kilobytes_caption(qint64 bytes)
{
    return kilobytes_text(bytes) + QLatin1Char('K');
}

} // namespace

BoardTransfer::BoardTransfer(BoardExchange &board, TransferProgress &progress, int reply_ms,
                             int packet_size)
    : board_(board), progress_(progress), reply_ms_(reply_ms), packet_size_(packet_size)
{
}

TransferOutcome BoardTransfer::TJXZ_program_area(const QByteArray &buffer, qint32 start,
                                                 qint32 end)
{
    // The header's precondition, start and end in different blocks, keeps this list non-empty for
    // first() below.
    const QVector<BoardBlock> blocks = board_blocks(start, end);
    const qint32 first = blocks.first().from;
    progress_.show_progress(first, end);
    for (const BoardBlock &block : blocks) {
        const TransferOutcome sent = send_block(
                buffer, block, block.last ? last_block_attempts : full_block_attempts);
        if (sent != TransferOutcome::done)
            return sent;
        // The last block's progress is shown by the caption after the loop, measured from end
        // rather than block.to.
        if (!block.last) {
            progress_.set_value(block.to + 1);
            progress_.set_caption(kilobytes_caption(block.to + 1 - first));
        }
    }
    progress_.set_caption(kilobytes_caption(end - first + 1));
    progress_.hide_progress();
    return TransferOutcome::done;
}

TransferOutcome BoardTransfer::send_block(const QByteArray &buffer, const BoardBlock &block,
                                          int attempts)
{
    TransferOutcome sent = TransferOutcome::failed;
    // Only failed is retried. done and stopped end the loop, and every attempt after the first
    // sets the resend mark.
    for (int attempt = 0; attempt < attempts && sent == TransferOutcome::failed; ++attempt)
        sent = TJXZ_program_block(buffer, block.from, block.to, attempt > 0);
    return sent;
}

TransferOutcome BoardTransfer::TJXZ_program_block(const QByteArray &buffer, qint32 from,
                                                  qint32 to, bool mark)
{
    for (const BoardFrameSpan &frame : block_frames(from, to, packet_size_)) {
        const TransferOutcome sent = TJXZ_send_data_frame(buffer, frame.address, frame.count, mark);
        if (sent != TransferOutcome::done)
            return sent;
        // The mark passes to the first frame only, so the rest of the attempt is sent unmarked.
        mark = false;
    }
    return TransferOutcome::done;
}

TransferOutcome BoardTransfer::TJXZ_send_data_frame(const QByteArray &buffer, qint32 address,
                                                    int count, bool mark)
{
    const ExchangeResult answer =
            board_.exchange(board_data_frame(buffer, address, count, mark), reply_ms_);
    // A stop is checked before the reply, so it is never mistaken for a failure and never retried.
    if (answer.outcome == ExchangeOutcome::stopped)
        return TransferOutcome::stopped;
    // A missing answer or a reply other than an acknowledgement counts as failed, which send_block
    // may retry.
    if (answer.answered() && is_board_acknowledgement(answer.reply))
        return TransferOutcome::done;
    return TransferOutcome::failed;
}
