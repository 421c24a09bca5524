/*
 * Turns a refused file reading into a bilingual notice that ends with the path. Non-regular and
 * oversized files get their own wording; any other outcome gets the general read-problem text with
 * the reading's reason.
 */
#include "buffers/file_problem.h"

QString refused_reading_text(const RegularFileReading &reading, const QString &path,
                             const FileKindWords &kind, qint64 size_limit)
{
    using Outcome = RegularFileReading::Outcome;
    switch (reading.outcome) {
    case Outcome::not_regular:
        return QStringLiteral("Not a %1 file: only a regular file can be opened./"
                              "不是%2文件：只能打开普通文件。\r\n")
                   .arg(kind.english, kind.chinese)
            + path;
    case Outcome::too_large:
        // Example: a limit of 33554432 bytes shows as 32768 KB, and %3 fills both language halves.
        return QStringLiteral("The file is larger than any %1 file (%3 KB): it is not a %1 file./"
                              "文件超过%2文件的最大长度（%3 KB），不是%2文件。\r\n")
                   .arg(kind.english, kind.chinese, QString::number(size_limit / 1024))
            + path;
    case Outcome::read:
    case Outcome::failed: break;
    }
    return file_problem_text(QStringLiteral("Can not read the file./无法读取文件。"), path,
                             reading.reason);
}
