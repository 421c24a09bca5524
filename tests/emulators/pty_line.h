#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>

class QTemporaryDir;

// Bytes of the tool that belong to no frame (the user-code bytes), with the line settings in
// force when they arrived ("38400,N,8,1").
struct LineBytes {
    QByteArray bytes;
    QString line_settings;
};

// Appends bytes to the log: to its last entry when that came at the same settings.
void log_line_bytes(QList<LineBytes> &log, const QByteArray &bytes, const QString &settings);

// A pseudo-terminal pair standing in for a serial line: the emulated peer owns the master
// end, the tool opens the slave by its path. A spare descriptor of the slave stays open for
// the pair's lifetime, so the master survives the tool closing and reopening the slave, and
// the line's settings (the rate the tool chose) stay readable.
class PtyLine {
public:
    using Clock = std::chrono::steady_clock;

    PtyLine(); // throws std::runtime_error when no pair can be had
    ~PtyLine();
    PtyLine(const PtyLine &) = delete;
    PtyLine &operator=(const PtyLine &) = delete;

    int master() const { return master_; } // non-blocking; -1 once closed
    // Closes both ends the pair holds, as when an adapter is unplugged: the tool's side of
    // the line hangs up and its path goes away once the tool closes it too. From then on
    // device_link leads to a spare line of its own.
    void close();
    QString slave_path() const { return slave_path_; }
    // A symbolic link to the slave (made at the first call), as a user may type a
    // /dev/serial/by-id link. Once the line is closed it leads to a spare line instead, so
    // that a tool that opens its device again is caught writing there.
    QString device_link();
    // What came through device_link after close(): empty when the tool wrote nothing.
    QByteArray written_after_close();
    // When close() ran; empty while the line is there.
    std::optional<Clock::time_point> closed_at() const;
    // The rate the slave is set to, in bits per second (also a rate outside the B constants).
    int baud() const;
    // The slave's line settings in the tool's form: rate, parity letter, data bits, stop bits
    // ("38400,N,8,1"). A pseudo-terminal keeps 8 data bits and no parity whatever it is told.
    QString settings_text() const;

private:
    void close_ends();

    // Atomic: the peer's thread may close the line while the test reads its rate.
    std::atomic<int> master_{-1};
    std::atomic<int> spare_slave_{-1};
    QString slave_path_;
    std::unique_ptr<QTemporaryDir> link_folder_; // device_link's
    std::unique_ptr<PtyLine> spare_;             // where device_link leads after close()
    std::atomic<Clock::rep> closed_at_{0};       // 0: not closed
};

// The output rate of the terminal open on fd, in bits per second; 0 when it cannot be read.
int terminal_baud(int fd);
