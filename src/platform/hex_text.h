#pragma once
#include <QString>
#include <QtGlobal>

// Upper-case hexadecimal texts. The tool's numbers are at most 32 bits wide; a negative value
// is written as its 32-bit two's complement (-1 is "FFFFFFFF").

// Without leading zeros: 0 is "0", 255 is "FF".
QString hex_text(qint64 value);

// Exactly `digits` digits (1 to 8): zeros on the left, and only the last `digits` digits of a
// longer number (the checksum box shows the last seven digits of the sum).
QString hex_text(qint64 value, int digits);

// Two digits of a byte value, with a leading zero: 10 is "0A", 300 is "2C".
inline QString hex2(int value)
{
    return hex_text(value, 2);
}
