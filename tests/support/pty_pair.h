#pragma once
#include "emulators/pty_line.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// A test that plays the far end of the line itself (no emulated chip): the line plus blocking
// write and read helpers on its master end.
class PtyPair {
public:
    bool ok() const { return line_.master() >= 0; }
    QString slave_path() const { return line_.slave_path(); }

    // Writes bytes onto the line; reads until `count` bytes came or timeout_ms passed,
    // returning what came.
    bool write(const QByteArray &bytes);
    QByteArray read(int count, int timeout_ms);

    // The line rate the slave side is set to, in bits per second (0 when unknown).
    qint32 line_rate() const { return line_.baud(); }

private:
    PtyLine line_;
};
