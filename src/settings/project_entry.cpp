/*
 * Turns one header line into a key and value, splitting at the first colon only.
 */
#include "settings/project_entry.h"
#include "platform/trim_blanks.h"

std::optional<ProjectEntry> split_project_line(const QString &line)
{
    const int colon = line.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return std::nullopt;
    return ProjectEntry{line.left(colon), trim_blanks(line.mid(colon + 1))};
}
