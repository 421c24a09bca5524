/*
 * Builds the positioned entry list an opening applies, and finds its model name.
 */
#include "settings/project_entry_list.h"
#include "settings/old_project_format.h"

QVector<ProjectEntry> project_entry_list(const ProjectFileRecord &record, int family)
{
    if (record.version == ProjectFileVersion::older_format)
        return convert_old_project_entries(record.header, family);
    // Prepending one empty pair makes position 1 the first header line.
    return QVector<ProjectEntry>{ProjectEntry{}} + record.header;
}

std::optional<QString> project_model(const QVector<ProjectEntry> &entry_list)
{
    for (const ProjectEntry &entry : entry_list)
        if (entry.key == QLatin1String("MCU_Type"))
            return entry.value;
    return std::nullopt;
}
