#include "options/option_table.h"
#include "options/option_layout.h"
#include "options/option_rows.h"
#include "platform/trim_blanks.h"
#include "platform/control_access.h"

namespace {

constexpr int current_value_column = 6;

bool in_table(int column, int row, int plane)
{
    return column >= 0 && column < OptionTable::column_count && row >= 0
        && row < OptionTable::row_count && plane >= 0 && plane < OptionTable::plane_count;
}

} // namespace

OptionTable::OptionTable(const MCU_info &selected_MCU, ControlAccess &controls)
    : selected_MCU_(selected_MCU), controls_(controls)
{
}

QString OptionTable::cell(int column, int row, int plane) const
{
    return in_table(column, row, plane) ? cells_[column][row][plane] : QString();
}

void OptionTable::set_cell(int column, int row, int plane, const QString &text)
{
    if (in_table(column, row, plane))
        cells_[column][row][plane] = text;
}

void OptionTable::fill(const OptionRowData *rows, int count, int col, int plane)
{
    if (col < 0 || col >= column_count)
        return;
    for (int row = 0; row < count; ++row)
        cells_[col][row][plane] = trim_blanks(rows[row].column(col));
}

void OptionTable::fill_option_table_common(int col)
{
    fill(option_rows_common.data(), int(option_rows_common.size()), col, 7);
}

void OptionTable::fill_option_table_family0(int col)
{
    fill(option_rows_family0.data(), int(option_rows_family0.size()), col, 0);
}

void OptionTable::fill_option_table_family2(int col)
{
    fill(option_rows_family2.data(), int(option_rows_family2.size()), col, 2);
}

void OptionTable::fill_option_table_family4(int col)
{
    fill(option_rows_family4.data(), int(option_rows_family4.size()), col, 4);
    fill(option_rows_family4.data(), int(option_rows_family4.size()), col, 3);
}

void OptionTable::fill_option_table_family6(int col)
{
    fill(option_rows_family6.data(), int(option_rows_family6.size()), col, 5);
}

void OptionTable::init_option_tables()
{
    // Family 1 has no rows and family 5 no plane; the project items come last.
    for (int col = 0; col < column_count; ++col)
        fill_option_table_family0(col);
    for (int col = 0; col < column_count; ++col)
        fill_option_table_family2(col);
    for (int col = 0; col < column_count; ++col)
        fill_option_table_family4(col);
    for (int col = 0; col < column_count; ++col)
        fill_option_table_family6(col);
    for (int col = 0; col < column_count; ++col)
        fill_option_table_common(col);
}

void OptionTable::clear_option_values()
{
    switch (selected_MCU_.family) {
    case 0: fill_option_table_family0(current_value_column); break;
    case 2: fill_option_table_family2(current_value_column); break;
    case 3:
    case 4: fill_option_table_family4(current_value_column); break;
    case 6: fill_option_table_family6(current_value_column); break;
    default: break; // family 1 has no rows, family 5 no plane
    }
}

QString OptionTable::get_option_value(const QString &key) const
{
    const OptionLayout layout = option_layout(selected_MCU_.family);
    const int row = find_row(layout.plane, key, 0, layout.row_count - 1);
    return row < 0 ? QString() : trim_blanks(cells_[current_value_column][row][layout.plane]);
}

QVariant OptionTable::get_common_item_value(const QString &key) const
{
    const int row = find_row(7, key, 0, int(option_rows_common.size()) - 1);
    if (row < 0)
        return QString();
    const QString property = cells_[4][row][7].toUpper();
    if (property != QLatin1String("TEXT") && property != QLatin1String("CAPTION")
        && property != QLatin1String("VALUE"))
        return QString();
    const OptionControl control = row_control(row, 7);
    // The control interface spells the properties with a capital initial only.
    const QString name = property.left(1) + property.mid(1).toLower();
    const QVariant value = controls_.get(control.name, control.index, name);
    return value.isValid() ? value : QVariant(QString());
}

void OptionTable::apply_option_row_plane0(int row)
{
    apply_option_row(row, 0);
}

void OptionTable::apply_option_row_plane2(int row)
{
    apply_option_row(row, 2);
}

void OptionTable::apply_option_row_plane4(int row)
{
    apply_option_row(row, 4);
}

void OptionTable::apply_option_row_plane5(int row)
{
    apply_option_row(row, 5);
}

void OptionTable::apply_option_row(int row, int plane)
{
    if (!in_table(0, row, plane))
        return;
    const QString initial = cells_[5][row][plane];
    if (initial.isEmpty())
        return;
    const QString property = cells_[4][row][plane];
    const OptionControl control = row_control(row, plane);
    if (property == QLatin1String("Value")) {
        bool ok = false;
        const int value = initial.toInt(&ok);
        if (ok)
            controls_.set(control.name, control.index, property, value);
    } else if (property == QLatin1String("Text") || property == QLatin1String("Caption")) {
        controls_.set(control.name, control.index, property, initial);
    }
}

int OptionTable::find_row(int plane, const QString &key, int first_row, int last_row) const
{
    if (plane < 0 || plane >= plane_count)
        return -1;
    for (int row = qMax(first_row, 0); row <= last_row && row < row_count; ++row)
        if (cells_[0][row][plane] == key)
            return row;
    return -1;
}

OptionControl OptionTable::row_control(int row, int plane) const
{
    OptionControl control;
    control.name = cell(1, row, plane);
    const QString index = cell(3, row, plane);
    if (!index.isEmpty())
        control.index = index.toInt();
    return control;
}
