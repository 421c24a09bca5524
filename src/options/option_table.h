#pragma once
#include "options/option_column.h"
#include "records/mcu_info.h"

#include <QString>
#include <QVariant>

class ControlAccess;
struct OptionChoices;
struct OptionRowData;

// A control named by an option-table row: column 1 and, for an array element, column 3.
struct OptionControl {
    QString name;
    int index = -1; // -1: a single control
};

// The option table: for every item of the option panel and every item a project file saves,
// its key, control, property, initial and current value, per-state flags, geometry,
// readback text and option code, as texts indexed (column, row 0..53, plane 0..7).
// Planes 0, 2, 4 and 5 hold the layouts of families 0, 2, 3/4 and 6, plane 3 a copy of
// plane 4, plane 7 the project items; planes 1 and 6 stay empty.
class OptionTable {
public:
    static constexpr int column_count = 19;
    static constexpr int row_count = 54;
    static constexpr int plane_count = 8;
    static constexpr int project_item_plane = 7;

    // selected_MCU decides the family of the lookups and of the reset; controls reaches the
    // window's controls for the appliers and the project items. Both must outlive the table.
    OptionTable(const MCU_info &selected_MCU, ControlAccess &controls);

    // One cell; the empty text outside the table.
    QString cell(OptionColumn column, int row, int plane) const;
    // After start-up only the current values and the readback text of the prescaler rows
    // change. Writes outside the table are ignored.
    void set_cell(OptionColumn column, int row, int plane, const QString &text);

    // Fills the whole table; start-up calls it once, before any other table is built.
    void init_option_tables();

    // Each stores column col of its fixed rows, trimmed of blanks, into its plane(s) and
    // touches nothing else.
    void fill_option_table_common(int col);
    void fill_option_table_family0(int col);
    void fill_option_table_family2(int col);
    void fill_option_table_family4(int col); // planes 3 and 4
    void fill_option_table_family6(int col);

    // Empties the current values of the selected family's rows (planes 3 and 4 for
    // families 3 and 4); family 1, 5 or an unknown family changes nothing.
    void clear_option_values();

    // The current value (trimmed) of the first of the selected family's rows keyed exactly
    // key; "" when the family has no rows or no row carries the key.
    QString get_option_value(const QString &key) const;

    // The live value of a project item read from its control: text for text boxes and
    // captions, the check state for check boxes, true/false for option buttons. "" when no
    // row carries the key or the control cannot be read.
    QVariant get_common_item_value(const QString &key) const;

    // Write column 5 of a row of their plane into the row's control, through the property
    // of column 4; an empty column 5 changes nothing.
    void apply_option_row_plane0(int row);
    void apply_option_row_plane2(int row);
    void apply_option_row_plane4(int row);
    void apply_option_row_plane5(int row);

    // The option panel's choices for the selected family, read from the controls its rows
    // name: the Value of each coded row's option button (coded rows are all option buttons),
    // and the prescaler box's text as its list position.
    OptionChoices read_option_choices() const;
    // Stores choices as the current values a project file saves: "True" or "False" for an
    // option button, the list position for the prescaler; the family's other rows keep their
    // initial (empty) value.
    void store_option_choices(const OptionChoices &choices);

    // The first row from first_row to last_row of plane whose key equals key exactly; -1
    // when there is none.
    int find_row(int plane, const QString &key, int first_row, int last_row) const;
    // The control a row names.
    OptionControl row_control(int row, int plane) const;

private:
    void fill(const OptionRowData *rows, int count, int col, int plane);
    // The first row of the selected family's layout that is the watchdog prescaler's; -1
    // when the family has no prescaler.
    int prescaler_row() const;
    void apply_option_row(int row, int plane);

    const MCU_info &selected_MCU_;
    ControlAccess &controls_;
    QString cells_[column_count][row_count][plane_count];
};
