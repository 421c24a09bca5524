/*
 * Rounds bytes/1024 to thousandths: 512 bytes give 500 thousandths and whole 0, so ".500".
 */
#include "platform/kilobytes_text.h"

#include <cmath>

QString kilobytes_text(qint64 bytes)
{
    const qint64 thousandths = std::llround(bytes / 1024.0 * 1000);
    const qint64 whole = thousandths / 1000;
    return (whole > 0 ? QString::number(whole) : QString()) + QLatin1Char('.')
            + QString::number(thousandths % 1000).rightJustified(3, QLatin1Char('0'));
}
