/*
 * Holds the option table as a three-dimensional array of texts. It is filled once from the fixed
 * row arrays, then answers lookups for the selected family and moves values between cells and the
 * window's controls. init_option_tables copies every column of each family's rows into that
 * family's plane; family 4's rows also go into plane 3, and the project items go into plane 7.
 * Lookups take their plane and row count from option_layout for the selected family and search the
 * key column in order. read_option_choices collects the live option-button states and the
 * prescaler position, and store_option_choices turns them back into current-value texts after
 * clearing the family's old values.
 */
#include "options/option_table.h"
#include "options/option_choices.h"
#include "options/option_layout.h"
#include "options/option_rows.h"
#include "platform/control_access.h"
#include "platform/trim_blanks.h"
#include "records/mcu_family.h"

#include <QStringList>

namespace {

// Every cell access goes through this guard. Rows run 0..53, so a call with row 54 is outside the
// table.
bool in_table(int column, int row, int plane)
{
    return column >= 0 && column < OptionTable::column_count && row >= 0
        && row < OptionTable::row_count && plane >= 0 && plane < OptionTable::plane_count;
}

const QString prescaler_key = QStringLiteral("WDT_Prescalar");

// Position of a text in the prescaler box's list, -1 when the list lacks it.
int prescaler_list_index(const QString &text)
{
    // Callers keep the position, not the text: "16" gives 3, "64" gives 5, and "3" gives -1.
    static const QStringList list = {QStringLiteral("2"),  QStringLiteral("4"),
                                     QStringLiteral("8"),  QStringLiteral("16"),
                                     QStringLiteral("32"), QStringLiteral("64"),
                                     QStringLiteral("128"), QStringLiteral("256")};
    return int(list.indexOf(text));
}

QString boolean_text(bool value)
{
    // These are the texts store_option_choices writes as the current value of an option button.
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

OptionTable::OptionTable(const MCU_info &selected_MCU, ControlAccess &controls)
    : selected_MCU_(selected_MCU), controls_(controls)
{
}

QString OptionTable::cell(OptionColumn column, int row, int plane) const
{
    const int c = int(column);
    // An out-of-range read, such as row -1 from a failed search, yields the empty text.
    return in_table(c, row, plane) ? cells_[c][row][plane] : QString();
}

void OptionTable::set_cell(OptionColumn column, int row, int plane, const QString &text)
{
    const int c = int(column);
    if (in_table(c, row, plane))
        cells_[c][row][plane] = text;
}

void OptionTable::fill(const OptionRowData *rows, int count, int col, int plane)
{
    // Only the column is checked here. The plane comes from the fill procedures' constants and
    // count from the array sizes, which are at most 53, below row_count. Rows beyond count keep
    // whatever they held.
    if (col < 0 || col >= column_count)
        return;
    for (int row = 0; row < count; ++row)
        cells_[col][row][plane] = trim_blanks(rows[row].column(OptionColumn(col)));
}

void OptionTable::fill_option_table_common(int col)
{
    fill(option_rows_common.data(), int(option_rows_common.size()), col, project_item_plane);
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
    // Plane 3 receives the same rows as plane 4, which gives families 3 and 4 one layout.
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
    // Each pass sets all 19 columns of the first count rows of one plane. Planes 1 and 6, and the
    // rows past each array's size, stay empty.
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
    // Refilling the current_value column writes the empty text from the row data into it. For
    // families 3 and 4 this clears both planes 3 and 4.
    const int current_value = int(OptionColumn::current_value);
    switch (selected_MCU_.family) {
    case 0: fill_option_table_family0(current_value); break;
    case 2: fill_option_table_family2(current_value); break;
    case 3:
    case 4: fill_option_table_family4(current_value); break;
    case 6: fill_option_table_family6(current_value); break;
    default: break; // family 1 has no rows, family 5 no plane
    }
}

QString OptionTable::get_option_value(const QString &key) const
{
    const OptionLayout layout = option_layout(selected_MCU_.family);
    // A family with no rows gives a last row of -1, so the search finds nothing and the result is
    // "".
    const int row = find_row(layout.plane, key, 0, layout.row_count - 1);
    return row < 0 ? QString() : trim_blanks(cell(OptionColumn::current_value, row, layout.plane));
}

QVariant OptionTable::get_common_item_value(const QString &key) const
{
    // The search is bounded to the 21 common rows of plane 7.
    const int row = find_row(project_item_plane, key, 0, int(option_rows_common.size()) - 1);
    if (row < 0)
        return QString();
    // The property is upper-cased before the comparison, so any casing in the data passes. Only
    // the three readable properties are accepted.
    const QString property = cell(OptionColumn::property, row, project_item_plane).toUpper();
    if (property != QLatin1String("TEXT") && property != QLatin1String("CAPTION")
        && property != QLatin1String("VALUE"))
        return QString();
    const OptionControl control = row_control(row, project_item_plane);
    // The control interface spells the properties with a capital initial only.
    const QString name = property.left(1) + property.mid(1).toLower();
    const QVariant value = controls_.get(control.name, control.index, name);
    // An unknown control or property gives an invalid QVariant, which is turned into the empty
    // text.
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
    // Column 0 only satisfies the guard; what is checked here is the row and the plane.
    if (!in_table(0, row, plane))
        return;
    const QString initial = cell(OptionColumn::initial, row, plane);
    // Most rows have no initial text and leave their control untouched. Auto_Increase_HEX, for
    // instance, carries "1".
    if (initial.isEmpty())
        return;
    const QString property = cell(OptionColumn::property, row, plane);
    const OptionControl control = row_control(row, plane);
    // Property names are compared exactly here, unlike in get_common_item_value. A Value initial
    // must parse as an integer, so "1" sets Value 1, while non-numeric text is skipped. Rows with
    // other properties are ignored.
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
    // The lower bound is clamped to 0 and the upper bound to row_count. If a key appears twice,
    // the first row wins.
    for (int row = qMax(first_row, 0); row <= last_row && row < row_count; ++row)
        if (cell(OptionColumn::key, row, plane) == key)
            return row;
    return -1;
}

OptionControl OptionTable::row_control(int row, int plane) const
{
    OptionControl control;
    control.name = cell(OptionColumn::control, row, plane);
    const QString index = cell(OptionColumn::index, row, plane);
    // An empty index column leaves -1, which means a single control.
    if (!index.isEmpty())
        control.index = index.toInt();
    return control;
}

int OptionTable::prescaler_row() const
{
    if (!has_watchdog_prescaler(selected_MCU_.family))
        return -1;
    const OptionLayout layout = option_layout(selected_MCU_.family);
    return find_row(layout.plane, prescaler_key, 0, layout.row_count - 1);
}

OptionChoices OptionTable::read_option_choices() const
{
    const OptionLayout layout = option_layout(selected_MCU_.family);
    OptionChoices choices;
    // One entry is kept per layout row. Rows that are not read stay unset, so store_option_choices
    // leaves them empty.
    choices.chosen.resize(layout.row_count);
    for (int row = 0; row < layout.row_count; ++row) {
        // Only rows that carry an option code and are read through Value count as choices.
        if (cell(OptionColumn::code, row, layout.plane).isEmpty()
            || cell(OptionColumn::property, row, layout.plane) != QLatin1String("Value"))
            continue;
        const OptionControl control = row_control(row, layout.plane);
        const QVariant value = controls_.get(control.name, control.index, QStringLiteral("Value"));
        // A control that cannot be read leaves its entry unset rather than false.
        if (value.isValid())
            choices.chosen[row] = value.toBool();
    }
    const int row = prescaler_row();
    if (row >= 0) {
        const OptionControl control = row_control(row, layout.plane);
        const QVariant text = controls_.get(control.name, control.index, QStringLiteral("Text"));
        if (text.isValid())
            choices.prescaler_position = prescaler_list_index(text.toString());
    }
    return choices;
}

void OptionTable::store_option_choices(const OptionChoices &choices)
{
    const OptionLayout layout = option_layout(selected_MCU_.family);
    // A family without a plane changes nothing, not even the old values.
    if (layout.plane < 0)
        return;
    // Clearing first means that rows whose choice is unset end up empty rather than keeping an
    // earlier value.
    clear_option_values();
    // The loop is bounded by both the layout and the size of choices, and an unset entry is
    // skipped. For example, a true entry becomes "True".
    for (int row = 0; row < layout.row_count && row < choices.chosen.size(); ++row)
        if (choices.chosen[row])
            set_cell(OptionColumn::current_value, row, layout.plane,
                     boolean_text(*choices.chosen[row]));
    if (!choices.prescaler_position)
        return;
    const QString position = QString::number(*choices.prescaler_position);
    // This writes to every row keyed WDT_Prescalar, not only the first one. A position of 5 is
    // stored as "5".
    for (int row = 0; row < layout.row_count; ++row)
        if (cell(OptionColumn::key, row, layout.plane) == prescaler_key)
            set_cell(OptionColumn::current_value, row, layout.plane, position);
}
