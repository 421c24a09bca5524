#include "terminal/debug_receive_ring.h"

#include <utility>

void DebugReceiveRing::put(const QByteArray &read)
{
    receive_count_ += read.size();
    waiting_.append(read.left(ring_capacity - waiting_.size()));
}

QByteArray DebugReceiveRing::take()
{
    return std::exchange(waiting_, QByteArray());
}
