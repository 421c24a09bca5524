#pragma once
#include <QDateTime>
#include <QString>

// How a file looked on disk: its path, time and size, or that it is missing.
struct FileStamp {
    QString path;
    bool exists = false;
    QDateTime modified;
    qint64 size = 0;

    // A fresh look at the file, nothing cached.
    static FileStamp of(const QString &path);

    bool operator==(const FileStamp &other) const
    {
        return path == other.path && exists == other.exists && modified == other.modified
                && size == other.size;
    }
    bool operator!=(const FileStamp &other) const { return !(*this == other); }
};
