/*
 * Holds received bytes for display up to its capacity, while counting every byte.
 */
#include "terminal/debug_receive_ring.h"

#include <utility>

void DebugReceiveRing::put(const QByteArray &read)
{
    receive_count_ += read.size();
    const qsizetype room = ring_capacity - waiting_.size();
    // With 20000 bytes waiting, a 600-byte read keeps 479 and marks a gap.
    waiting_.append(read.left(room));
    gap_follows_ = gap_follows_ || read.size() > room;
}

QByteArray DebugReceiveRing::take()
{
    gap_follows_ = false;
    return std::exchange(waiting_, QByteArray());
}
