#pragma once
#include <QByteArray>
#include <QString>

// A file the user chose, read whole only when it is a regular file of a bounded size: a named
// pipe or a device would hold the window or never end, and a huge file would fill the memory.
struct RegularFileReading {
    enum class Outcome { read, not_regular, too_large, failed };

    Outcome outcome = Outcome::failed;
    QByteArray bytes; // read: the whole file
    QString reason;   // failed: the system's reason
};

// Refuses what is not a regular file (a symbolic link counts as what it leads to) without
// opening it, opens path without waiting for a writer, refuses a file longer than size_limit
// bytes before reading anything, then reads it whole; a file that grows past the limit while
// it is read is refused too.
RegularFileReading read_regular_file(const QString &path, qint64 size_limit);
