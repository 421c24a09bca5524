/*
 * Formats clock times as hh:mm:ss and durations as minutes:seconds, e.g. 125 seconds as "02:05".
 */
#include "platform/time_text.h"

namespace {

QString two_digits(qint64 n)
{
    // Only the last two digits are kept, without the sign.
    return QString::number(qAbs(n) % 100).rightJustified(2, QLatin1Char('0'));
}

} // namespace

QString time_of_day_text(const QTime &time)
{
    return time.toString(QStringLiteral("hh:mm:ss"));
}

QString now_text()
{
    return time_of_day_text(QTime::currentTime());
}

QString duration_text(qint64 seconds)
{
    return two_digits(seconds / 60) + QLatin1Char(':') + two_digits(seconds % 60);
}
