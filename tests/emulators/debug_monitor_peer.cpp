/*
 * Plays a device on a pseudo-terminal line for the tool to talk to. The test queues bytes with
 * send; a thread in run waits on the line and a wake descriptor, logs what arrives, picks out
 * answers in take_in and drains outbox_ in write_some. All shared state sits behind mutex_, and
 * the getters return copies.
 */
#include "emulators/debug_monitor_peer.h"
#include "serial/checksums.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr quint8 answer_lead = 0xFE;
constexpr quint8 frame_start = 0xAA;

} // namespace

QByteArray debug_monitor_frame(quint8 type, const QByteArray &payload, bool bad_sum)
{
    // The length covers AA, both length bytes, the type, the payload and the sum, but not the A5
    // 5A prefix.
    const qsizetype length = 5 + payload.size();
    QByteArray frame;
    frame.append(char(frame_start));
    frame.append(char(length >> 8));
    frame.append(char(length & 0xFF));
    frame.append(char(type));
    frame.append(payload);
    frame.append(char(quint8(byte_sum8(frame, 0, frame.size()) + (bad_sum ? 1 : 0))));
    return QByteArray("\xA5\x5A", 2) + frame;
}

DebugMonitorPeer::DebugMonitorPeer(QObject *parent) : QObject(parent)
{
    thread_.start([this] { run(); });
}

DebugMonitorPeer::~DebugMonitorPeer()
{
    thread_.stop();
}

void DebugMonitorPeer::send(const QByteArray &bytes)
{
    {
        std::lock_guard lock(mutex_);
        outbox_.append(bytes);
    }
    // Without the wake, run could stay blocked in a poll that does not ask for POLLOUT and never
    // see the new bytes.
    thread_.wake();
}

void DebugMonitorPeer::hang_up()
{
    // Stopping first means run no longer touches the line when it is closed.
    thread_.stop();
    line_.close();
}

qint64 DebugMonitorPeer::now_ms() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started_).count();
}

qint64 DebugMonitorPeer::last_sent_ms() const
{
    std::lock_guard lock(mutex_);
    return last_sent_ms_;
}

QByteArray DebugMonitorPeer::received() const
{
    std::lock_guard lock(mutex_);
    return received_;
}

QList<MonitorAnswer> DebugMonitorPeer::answers() const
{
    std::lock_guard lock(mutex_);
    return answers_;
}

void DebugMonitorPeer::run()
{
    char buffer[4096];
    while (!thread_.stopping()) {
        pollfd fds[2] = {{line_.master(), POLLIN, 0}, {thread_.wake_fd(), POLLIN, 0}};
        {
            std::lock_guard lock(mutex_);
            // POLLOUT is asked for only while bytes wait, because an idle writable line would make
            // poll return at once, over and over.
            if (!outbox_.isEmpty())
                fds[0].events |= POLLOUT;
        }
        // An interrupted poll just loops again; any other poll error ends the thread.
        if (::poll(fds, 2, -1) < 0 && errno != EINTR)
            return;
        if (fds[1].revents & POLLIN)
            thread_.take_wake();
        QByteArray arrived;
        if (fds[0].revents & POLLIN) {
            const ssize_t n = ::read(line_.master(), buffer, sizeof buffer);
            if (n > 0)
                arrived = QByteArray(buffer, int(n));
        }
        {
            std::lock_guard lock(mutex_);
            if (!arrived.isEmpty())
                take_in(arrived);
            if (fds[0].revents & POLLOUT)
                write_some();
        }
        if (!arrived.isEmpty())
            QMetaObject::invokeMethod(this, [this] { emit logged(); }, Qt::QueuedConnection);
    }
}

void DebugMonitorPeer::take_in(const QByteArray &bytes)
{
    received_.append(bytes);
    const qint64 at = now_ms();
    // An answer is FE AA code sum; a start whose four bytes have not all come waits.
    while (scanned_ + 4 <= received_.size()) {
        // The scan moves one byte at a time, so a start that sits in noise or right after a false
        // FE is still found.
        if (quint8(received_[scanned_]) != answer_lead
            || quint8(received_[scanned_ + 1]) != frame_start) {
            ++scanned_;
            continue;
        }
        const auto code = quint8(received_[scanned_ + 2]);
        // Example: code 50 passes when its sum byte is FA.
        const bool sum_ok = quint8(received_[scanned_ + 3]) == quint8(frame_start + code);
        answers_.append({code, sum_ok, at});
        scanned_ += 4;
    }
}

void DebugMonitorPeer::write_some()
{
    const ssize_t n = ::write(line_.master(), outbox_.constData(), size_t(outbox_.size()));
    if (n <= 0)
        return; // the line is full (or the tool has not opened it): tried again when it takes more
    outbox_.remove(0, n);
    // The time is taken only once the whole queue is out, so a send split over several writes
    // reports when its last part went.
    if (outbox_.isEmpty())
        last_sent_ms_ = now_ms();
}
