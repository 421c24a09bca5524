/*
 * Converts between the option table and a project file's entries, in both directions. For writing,
 * project_item_entries pairs each project-plane key with its current common item value, rendered
 * by project_item_text. project_option_entries does the same for each name in option_keys with the
 * stored option value. For reading, project_control_settings looks each entry's key up in the
 * project plane and then in the family's plane through row_setting, which converts the file text
 * with project_property_value.
 */
#include "settings/project_option_table.h"
#include "options/option_keys.h"
#include "options/option_layout.h"
#include "options/option_rows.h"
#include "platform/control_access.h"
#include "platform/vb_number.h"
#include "settings/project_entry_list.h"

namespace {

constexpr int project_item_plane = OptionTable::project_item_plane;

// The setting for the first row of the plane keyed so; none when no row is.
std::optional<ProjectControlSetting> row_setting(const OptionTable &table, int plane,
                                                 const ProjectEntry &entry)
{
    // The search spans every row of the table, from row 0 to the last; a negative result means
    // this plane holds no row with the key.
    const int row = table.find_row(plane, entry.key, 0, OptionTable::row_count - 1);
    if (row < 0)
        return std::nullopt;
    ProjectControlSetting setting;
    setting.control = table.row_control(row, plane);
    // The watchdog prescaler ignores its row's property column and is always set through
    // ListIndex, so its file value chooses a list position.
    if (entry.key == QLatin1String("WDT_Prescalar")) {
        setting.property = control_property::ListIndex;
        setting.value = val(entry.value);
    } else {
        setting.property = table.cell(OptionColumn::property, row, plane);
        setting.value = project_property_value(setting.property, entry.value);
    }
    return setting;
}

} // namespace

QVector<ProjectEntry> project_item_entries(const OptionTable &table)
{
    QVector<ProjectEntry> entries;
    // The row count comes from option_rows_common, not from the table, so only that many leading
    // rows of the project plane are written.
    for (int row = 0; row < int(option_rows_common.size()); ++row) {
        const QString key = table.cell(OptionColumn::key, row, project_item_plane);
        // The value is fetched by key rather than by row, and a Boolean comes out as "True" or
        // "False".
        entries.append({key, project_item_text(table.get_common_item_value(key))});
    }
    return entries;
}

QVector<ProjectEntry> project_option_entries(const OptionTable &table)
{
    QVector<ProjectEntry> entries;
    for (const char *key : option_keys) {
        const QString name = QString::fromLatin1(key);
        entries.append({name, table.get_option_value(name)});
    }
    return entries;
}

QString project_item_text(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return value.toString();
}

QVector<ProjectControlSetting> project_control_settings(const QVector<ProjectEntry> &entry_list,
                                                        const OptionTable &table, int family)
{
    const int family_plane = option_layout(family).plane;
    QVector<ProjectControlSetting> settings;
    // Entries before first_applied_position are never applied to controls.
    for (int position = first_applied_position; position < entry_list.size(); ++position) {
        const ProjectEntry &entry = entry_list.at(position);
        if (entry.key.isEmpty())
            continue;
        // The project plane is tried before the family's plane, so a key held in both gives two
        // settings, the project item's first.
        for (int plane : {project_item_plane, family_plane})
            if (const std::optional<ProjectControlSetting> setting = row_setting(table, plane, entry))
                settings.append(*setting);
    }
    return settings;
}

QVariant project_property_value(const QString &property, const QString &text)
{
    // Text and Caption take the file text unchanged.
    if (property != control_property::Value)
        return text;
    if (text == QLatin1String("True"))
        return 1.0;
    if (text == QLatin1String("False"))
        return 0.0;
    // Other text gives its leading number through val: "12abc" gives 12, and "abc" gives 0.
    return val(text);
}
