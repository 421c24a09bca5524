/*
 * Turns the period texts of the two cyclic sends into timer periods and picks the row the
 * stored-string cycle sends next. A start refuses any period below 1 ms. A change during a cycle
 * clamps the period to 0 to 65535.
 */
#include "terminal/send_cycles.h"
#include "platform/trim_blanks.h"
#include "platform/vb_number.h"

namespace {

// The period text's value in whole milliseconds, held at the timer's largest period.
qint64 rounded_period(const QString &period_text)
{
    // qMin caps large values. For example, "70000.5" rounds to 70000 and is held at 65535.
    return qMin<qint64>(round_half_even(val(period_text)), max_cycle_period_ms);
}

} // namespace

std::optional<int> cycle_start_period(const QString &period_text)
{
    if (!(val(period_text) >= 1))
        return std::nullopt;
    return int(rounded_period(period_text));
}

int cycle_period(const QString &period_text)
{
    return int(qMax<qint64>(rounded_period(period_text), 0));
}

QString single_cycle_period_too_small()
{
    return QStringLiteral("自动发送周期太小");
}

QString spread_cycle_period_too_small()
{
    return QStringLiteral("间隔时间太短");
}

std::optional<int> next_spread_row(const QStringList &rows, int spread_index)
{
    const int start = spread_index >= 0 && spread_index < spread_rows ? spread_index : 0;
    for (int step = 0; step < spread_rows; ++step) {
        // The search wraps around. With start 23, rows are tried in the order 23, 24, 0, 1 and so
        // on up to 22.
        const int row = (start + step) % spread_rows;
        // Rows past the end of a shorter list count as blank.
        if (row < rows.size() && !trim_blanks(rows[row]).isEmpty())
            return row;
    }
    return std::nullopt;
}
