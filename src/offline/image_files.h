#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// Finding and reading the debug-monitor image files. Their names come from the catalogue in
// one spelling while the files may carry another ("QVX9777.ROM" for "QVX9777.rom"), so names
// are matched without regard to case.

struct FileLookup {
    QString path;         // the file found; empty when none
    QStringList searched; // the folders looked in, in order, with native separators
};

// Looks in each folder in turn for a file called name in any case; the first folder holding
// one wins, and within a folder the exact spelling wins over the others. An empty name is
// never found.
FileLookup find_file_in_folders(const QStringList &folders, const QString &name);

// Where the image files are looked for: beside the executable, then in the per-user data
// folder.
QStringList image_file_folders();

// "找不到文件 " with the path the file was looked for at, one line per folder searched.
QString file_not_found_message(const FileLookup &lookup, const QString &name);

// The first count bytes of a file (all of a shorter one). Nothing, with the system's reason,
// when it cannot be read.
std::optional<QByteArray> read_file_head(const QString &path, qint64 count,
                                         QString *reason = nullptr);
