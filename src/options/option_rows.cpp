/*
 * Hands back one column of a fixed option-table row as text, so the table's fill procedures can
 * copy the rows into their planes one column at a time.
 */
#include "options/option_rows.h"

QString OptionRowData::column(OptionColumn column) const
{
    switch (column) {
    case OptionColumn::key: return QString::fromUtf8(key);
    case OptionColumn::control: return QString::fromUtf8(control);
    case OptionColumn::control_class: return QString::fromUtf8(control_class);
    case OptionColumn::index: return QString::fromUtf8(index);
    case OptionColumn::property: return QString::fromUtf8(property);
    case OptionColumn::initial: return QString::fromUtf8(initial);
    case OptionColumn::visible_idle:
    case OptionColumn::enabled_idle:
    case OptionColumn::visible_running:
    case OptionColumn::enabled_running:
    case OptionColumn::visible_locked:
    case OptionColumn::enabled_locked:
        // This relies on the six flag columns following each other in OptionColumn, starting at
        // visible_idle. The offset then picks one digit of flags: with "111010", enabled_running
        // (offset 3) gives "0" and visible_locked (offset 4) gives "1".
        return QString(QLatin1Char(flags[int(column) - int(OptionColumn::visible_idle)]));
    case OptionColumn::width: return QString::fromUtf8(width);
    case OptionColumn::top: return QString::fromUtf8(top);
    case OptionColumn::left: return QString::fromUtf8(left);
    case OptionColumn::readback: return QString::fromUtf8(readback);
    case OptionColumn::code: return QString::fromUtf8(code);
    case OptionColumn::current_value:
    case OptionColumn::height: break; // empty in every row
    }
    // Current value and height have no field and fall through to here, so they always read as the
    // empty text.
    return QString();
}
