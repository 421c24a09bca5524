#pragma once
#include <QString>
#include <QStringList>

#include <optional>

// The two cyclic sends of the assistant: the single string (comAutoSend, TimerDebugAutoSend,
// period texSendCycle) and the stored strings (comSpreadAutoSend, TimerSpreadAutoSend, period
// texSpreadSendCycle). Periods are whole milliseconds; a timer takes 1 to 65535, and 0
// suspends its ticks.

constexpr int max_cycle_period_ms = 65535;

// The period a cycle starts with: the period text's leading number rounded (halves to the
// even one) and held at 65535; none when the number is below 1 ("0", "abc", "-5"): the cycle
// does not start and the user is told cycle_period_too_small.
std::optional<int> cycle_start_period(const QString &period_text);

// The period the timer takes whenever the period text changes, also during a cycle: as at the
// start, but a number that rounds to 0 or below (also an empty text) gives 0, which suspends
// the cycle until another period is typed.
int cycle_period(const QString &period_text);

// The refusals of a period below 1 ms at the start of each cycle.
QString single_cycle_period_too_small(); // comAutoSend
QString spread_cycle_period_too_small(); // comSpreadAutoSend

// The number of stored strings (texSpreadSend rows 0 to 24).
constexpr int spread_rows = 25;

// The row the string cycle sends at its next tick: the first row from spread_index up to the
// last and then from the first up to the one before spread_index whose text is not empty
// once its outer blanks are removed (spread_index outside the rows counts as 0). None when
// every row is blank: the cycle stops.
std::optional<int> next_spread_row(const QStringList &rows, int spread_index);

// spread_index after row has been sent, by its button or by the cycle: the row after it,
// the first after the last.
inline int spread_index_after(int row)
{
    return (row + 1) % spread_rows;
}
