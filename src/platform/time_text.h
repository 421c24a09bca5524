#pragma once
#include <QString>
#include <QTime>
#include <QtGlobal>

// A time of day as "hh:mm:ss" on the 24-hour clock, e.g. "07:05:09", "23:59:59".
QString time_of_day_text(const QTime &time);

// The time of day now, as above.
QString now_text();

// A duration in whole seconds as "mm:ss": the whole minutes and the remaining seconds, each
// padded to two digits and cut to its last two, so 3725 s (62 min 5 s) is "62:05" and
// 6005 s (100 min 5 s) is "00:05". A negative duration (the clock was set back) shows its
// digits without the sign: -65 s is "01:05".
QString duration_text(qint64 seconds);
