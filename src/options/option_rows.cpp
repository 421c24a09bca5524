#include "options/option_rows.h"

QString OptionRowData::column(int column) const
{
    switch (column) {
    case 0: return QString::fromUtf8(key);
    case 1: return QString::fromUtf8(control);
    case 2: return QString::fromUtf8(control_class);
    case 3: return QString::fromUtf8(index);
    case 4: return QString::fromUtf8(property);
    case 5: return QString::fromUtf8(initial);
    case 14: return QString::fromUtf8(width);
    case 15: return QString::fromUtf8(top);
    case 16: return QString::fromUtf8(left);
    case 17: return QString::fromUtf8(readback);
    case 18: return QString::fromUtf8(code);
    default: break;
    }
    if (column >= 7 && column <= 12)
        return QString(QLatin1Char(flags[column - 7]));
    return QString(); // columns 6 and 13 are empty in every row
}
