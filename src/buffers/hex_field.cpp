#include "buffers/hex_field.h"

#include <algorithm>

namespace {

constexpr qint64 largest = 0xFFFFFFFFLL;

int digit_value(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

// The value of the leading hex digits, and how many there were.
qint64 leading_digits(const QString &text, qsizetype &count)
{
    qint64 value = 0;
    count = 0;
    for (const QChar c : text) {
        const int digit = digit_value(c);
        if (digit < 0)
            break;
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
