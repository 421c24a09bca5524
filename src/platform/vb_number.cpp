#include "platform/vb_number.h"
#include "platform/hex_digit.h"


namespace {

bool is_blank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n');
}

bool is_digit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

double hex_value(const QString &compact)
{
    // compact starts with "&H"; digits accumulate in a double, exact far beyond 32 bits.
    double value = 0;
    for (int i = 2; i < compact.size(); ++i) {
        const int digit = hex_digit_value(compact.at(i).unicode());
        if (digit < 0)
            break;
        value = value * 16 + digit;
    }
    return value;
}

bool is_sign(const QString &s, int i)
{
    return i < s.size() && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-'));
}

int skip_digits(const QString &s, int i)
{
    while (i < s.size() && is_digit(s.at(i)))
        ++i;
    return i;
}

double decimal_value(const QString &compact)
{
    // Finds the longest prefix that forms a number, then converts it with Qt's
    // locale-independent conversion (the process locale may use a decimal comma); a value
    // too large for a double comes back infinite.
    int i = is_sign(compact, 0) ? 1 : 0;
    const int integer_start = i;
    i = skip_digits(compact, i);
    int mantissa_digits = i - integer_start;
    if (i < compact.size() && compact.at(i) == QLatin1Char('.')) {
        const int fraction_start = ++i;
        i = skip_digits(compact, i);
        mantissa_digits += i - fraction_start;
    }
    if (mantissa_digits == 0)
        return 0;
    if (i < compact.size() && compact.at(i).toLower() == QLatin1Char('e')) {
        const int exponent_digits = is_sign(compact, i + 1) ? i + 2 : i + 1;
        const int exponent_end = skip_digits(compact, exponent_digits);
        if (exponent_end > exponent_digits)
            i = exponent_end;
    }
    return compact.left(i).toDouble();
}

} // namespace

double val(const QString &text)
{
    QString compact;
    compact.reserve(text.size());
    for (QChar c : text) {
        if (!is_blank(c))
            compact.append(c);
    }
    if (compact.startsWith(QLatin1String("&H"), Qt::CaseInsensitive))
        return hex_value(compact);
    return decimal_value(compact);
}

qint64 round_half_even(double value)
{
    if (std::isnan(value))
        return 0;
    // 2^63 is exactly representable; everything at or beyond it saturates.
    constexpr double limit = 9223372036854775808.0;
    if (value >= limit)
        return std::numeric_limits<qint64>::max();
    if (value < -limit)
        return std::numeric_limits<qint64>::min();
    const double lower = std::floor(value);
    const double fraction = value - lower;
    double result = lower;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(lower, 2.0) != 0))
        result = lower + 1;
    if (result >= limit)
        return std::numeric_limits<qint64>::max();
    return static_cast<qint64>(result);
}

QString vb_str(double value)
{
    // 'g' with 15 digits switches to the exponent form at the same bounds (exponent >= 15 or
    // < -4) and writes at least two exponent digits.
    QString digits = QString::number(std::fabs(value), 'g', 15).toUpper();
    if (digits.startsWith(QLatin1String("0.")))
        digits.remove(0, 1);
    return (value < 0 ? QLatin1Char('-') : QLatin1Char(' ')) + digits;
}
