#pragma once
#include "emulators/peer_thread.h"
#include "emulators/pty_line.h"

#include <QByteArray>
#include <QList>
#include <QObject>

#include <chrono>
#include <mutex>

// A debug-monitor frame as it travels: A5 5A, AA, the length of the frame proper (AA through
// the sum, big-endian), the type, the payload and the low byte of the sum of the frame proper
// before it; with bad_sum that byte is off by one.
QByteArray debug_monitor_frame(quint8 type, const QByteArray &payload = {}, bool bad_sum = false);

// An answer of the assistant (FE AA code sum) as the peer saw it arrive.
struct MonitorAnswer {
    quint8 code = 0;   // 50 acknowledge, 52 resend request
    bool sum_ok = false; // the last byte is AA + code modulo 256
    qint64 at_ms = 0;  // when its last byte arrived, on the peer's clock
};

// The device on the far end of the assistant's line: a program that prints text and runs a
// debug monitor, played from a script. It sends what the test gives it, in order, from a
// thread of its own (so a long send never blocks the test's event loop), logs every byte that
// arrives, and picks the assistant's answers out of that log with the time each came. The
// tool opens the slave of a pseudo-terminal by its path.
class DebugMonitorPeer : public QObject {
    Q_OBJECT
public:
    explicit DebugMonitorPeer(QObject *parent = nullptr);
    ~DebugMonitorPeer() override;

    QString slave_path() const { return line_.slave_path(); }
    int line_baud() const { return line_.baud(); }

    // Queues bytes for the line (text, frames, anything).
    void send(const QByteArray &bytes);
    // The device goes away, as an unplugged adapter does: the peer stops and closes its line,
    // so the tool's side hangs up. Returns once the line is closed.
    void hang_up();
    // When the last byte queued went onto the line, in ms on the peer's clock, which starts
    // when the peer is made (-1 before the first send).
    qint64 last_sent_ms() const;

    // Everything that arrived, byte-exact, and the answers found in it.
    QByteArray received() const;
    QList<MonitorAnswer> answers() const;

signals:
    // Bytes arrived (emitted in the thread the peer lives in).
    void logged();

private:
    qint64 now_ms() const;
    void run();
    // Both expect the lock held.
    void take_in(const QByteArray &bytes);
    void write_some();

    using Clock = std::chrono::steady_clock;
    const Clock::time_point started_ = Clock::now();
    PtyLine line_;

    mutable std::mutex mutex_;
    QByteArray received_;
    qsizetype scanned_ = 0; // received_ before this holds no answer's start still unread
    QList<MonitorAnswer> answers_;
    QByteArray outbox_;
    qint64 last_sent_ms_ = -1;

    PeerThread thread_; // last: it goes first, before the state it reads
};
