#pragma once
#include <QString>

// The notice about a file that could not be read or written: what failed, the file, and the
// system's reason, one per line.
inline QString file_problem_text(const QString &what, const QString &path, const QString &reason)
{
    return what + QStringLiteral("\r\n") + path + QStringLiteral("\r\n") + reason;
}
