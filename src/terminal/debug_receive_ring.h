#pragma once
#include <QByteArray>
#include <QtGlobal>

// The bytes the assistant's port received, waiting for the next display pass, with the
// receive counter. The receive event puts every read in; the display pass takes all that
// waits. At most ring_capacity bytes wait: the rest of a read that finds the ring full never
// reaches the display, though receive_count counts it, and the waiting bytes are marked as
// followed by a gap.
class DebugReceiveRing {
public:
    static constexpr qsizetype ring_capacity = 20479;

    void put(const QByteArray &read);
    // Everything waiting, oldest first; the ring is empty afterwards, with no gap.
    QByteArray take();
    bool empty() const { return waiting_.isEmpty(); }
    // Bytes that came after those waiting were dropped.
    bool gap_follows() const { return gap_follows_; }

    qint64 receive_count() const { return receive_count_; }
    // comClearCount_Click: the count restarts at 0; waiting bytes stay.
    void clear_count() { receive_count_ = 0; }

private:
    QByteArray waiting_;
    qint64 receive_count_ = 0;
    bool gap_follows_ = false;
};
