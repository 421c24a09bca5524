#pragma once
#include <QString>
#include <QtGlobal>

#include <cmath>
#include <limits>

// The numeric value of a text, as every box of the tool is read.
//
// Blanks (space, tab, line feed) are skipped wherever they stand, so "1 2 3" is 123. A decimal
// number - optional sign, digits, at most one decimal point, an optional exponent "E"/"e"
// with its own optional sign - is read up to the first character that cannot continue it:
// "-1.5e2x" is -150, "1.2.3" is 1.2, "1e" is 1.
//
// After a leading "&H" (either case) hexadecimal digits are read up to the first character
// that is not one. The digits are taken as an unsigned number and never folded into a
// negative 16- or 32-bit value: "&HFFFF" is 65535, "&H300000" is 3145728. The address boxes
// build texts such as "&H3" followed by five characters and subtract &H300000, which only
// works when the value keeps its magnitude. "&H" without digits is 0.
//
// A text with nothing readable gives 0. A decimal exponent beyond the range of a double gives
// an infinite value, which no whole-number field accepts (see assign_rounded).
double val(const QString &text);

// A number as text with a place for its sign: a blank before a value that is not negative,
// "-" before a negative one; up to 15 significant digits, no trailing zeros, no "0" before the
// decimal point; exponent form ("1E+15", "1E-05") from 1E15 up and below 1E-4. So 1 is " 1",
// 0.5 is " .5", -2.25 is "-2.25". The success counter is shown this way.
QString vb_str(double value);

// The nearest whole number, a half going to the even neighbour: 0.5 -> 0, 1.5 -> 2,
// 2.5 -> 2, -0.5 -> 0, -1.5 -> -2. Values beyond the range of qint64 saturate; NaN gives 0.
qint64 round_half_even(double value);

// Stores a numeric value into a whole-number field the way the tool's fields take one:
// rounded half to even; a value that the field's type cannot hold (or NaN) leaves the field
// as it was and gives false.
template <typename Int>
bool assign_rounded(double value, Int &field)
{
    if (!std::isfinite(value))
        return false;
    const qint64 rounded = round_half_even(value);
    if (rounded < std::numeric_limits<Int>::min() || rounded > std::numeric_limits<Int>::max())
        return false;
    field = static_cast<Int>(rounded);
    return true;
}
