#pragma once
#include <QByteArray>
#include <QString>
#include <QtGlobal>

// A pseudo-terminal pair standing in for a serial line: the tool opens slave_path() like a
// serial device; the test plays the far end on the master. A spare descriptor of the slave
// stays open so the master survives the tool closing and reopening the device.
class PtyPair {
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair &) = delete;
    PtyPair &operator=(const PtyPair &) = delete;

    bool ok() const { return master_ >= 0; }
    QString slave_path() const { return slave_path_; }

    // The far end: writes bytes onto the line; reads until `count` bytes came or timeout_ms
    // passed, returning what came.
    bool write(const QByteArray &bytes);
    QByteArray read(int count, int timeout_ms);

    // The line rate the slave side is set to, in bits per second (0 when unknown).
    qint32 line_rate() const;

private:
    int master_ = -1;
    int spare_slave_ = -1;
    QString slave_path_;
};
