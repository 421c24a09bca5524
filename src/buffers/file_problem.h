#pragma once
#include "platform/regular_file.h"

#include <QString>

// The notice about a file that could not be read or written: what failed, the file, and the
// system's reason, one per line.
inline QString file_problem_text(const QString &what, const QString &path, const QString &reason)
{
    return what + QStringLiteral("\r\n") + path + QStringLiteral("\r\n") + reason;
}

// What kind of file a reading expected, as the notices name it in each language.
struct FileKindWords {
    QString english; // "project"
    QString chinese; // "工程"
};

// The notice about a file the user chose that was not read (a reading whose outcome is not
// read): not a regular file, longer than any such file can be (size_limit bytes), or the
// system's reason.
QString refused_reading_text(const RegularFileReading &reading, const QString &path,
                             const FileKindWords &kind, qint64 size_limit);
