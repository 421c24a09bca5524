/*
 * Reads hex digits at the start of a text for the address boxes. Both entry points share one
 * scanner that also counts the digits it took, which lets hex_value refuse any other character.
 */
#include "buffers/hex_field.h"
#include "platform/hex_digit.h"

#include <algorithm>

namespace {

constexpr qint64 largest = 0xFFFFFFFFLL;

// The value of the leading hex digits, and how many there were.
qint64 leading_digits(const QString &text, qsizetype &count)
{
    qint64 value = 0;
    count = 0;
    for (const QChar c : text) {
        const int digit = hex_digit_value(c.unicode());
        if (digit < 0)
            break;
        // The value is capped at every step, so value * 16 stays far inside qint64 however many
        // digits follow.
        value = std::min(value * 16 + digit, largest);
        ++count;
    }
    return value;
}

} // namespace

qint64 leading_hex_value(const QString &text)
{
    qsizetype count = 0;
    return leading_digits(text, count);
}

std::optional<qint64> hex_value(const QString &text)
{
    qsizetype count = 0;
    const qint64 value = leading_digits(text, count);
    if (count != text.size())
        return std::nullopt;
    return value;
}
