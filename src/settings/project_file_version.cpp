/*
 * Classifies a project file by its first line and picks the notice an opening shows for older
 * ones.
 */
#include "settings/project_file_version.h"
#include "platform/vb_number.h"
#include "settings/project_entry.h"

namespace {

const QString older_file_notice =
    QStringLiteral("您使用的是旧版本的工程文件，打开文件后请仔细核对各选项是否正确。");

} // namespace

ProjectFileVersion project_file_version(const QString &first_line)
{
    const std::optional<ProjectEntry> entry = split_project_line(first_line);
    // Without a VER key the file uses the older labels; case matters, so "ver: 1.1" is of the
    // older format.
    if (!entry || entry->key != QLatin1String("VER"))
        return ProjectFileVersion::older_format;
    // A value that does not read as a number reads as 0, below every version.
    return val(entry->value) < 1.1 ? ProjectFileVersion::older_version
                                   : ProjectFileVersion::current;
}

QString project_version_message(ProjectFileVersion version)
{
    switch (version) {
    case ProjectFileVersion::current: break;
    case ProjectFileVersion::older_version:
        // An older version's notice adds a line, indented by 25 blanks, asking to press confirm.
        return older_file_notice + QStringLiteral("\r\n") + QString(25, QLatin1Char(' '))
            + QStringLiteral("按确认键继续");
    case ProjectFileVersion::older_format: return older_file_notice;
    }
    return QString();
}
