/*
 * Writes values in upper-case hexadecimal; 300 with two digits pads to "0000012C" and keeps "2C".
 */
#include "platform/hex_text.h"

QString hex_text(qint64 value)
{
    return QString::number(static_cast<quint32>(value), 16).toUpper();
}

QString hex_text(qint64 value, int digits)
{
    const QString full = hex_text(value).rightJustified(8, QLatin1Char('0'));
    return full.right(qBound(1, digits, 8));
}
