/*
 * Turns the auto-increase settings into bytes for a code image, and steps the next value after a
 * write. serial_number_field checks the text in a fixed order: digits only, then the upper limit,
 * then the width, then the byte count. Only after these checks does it call field_bytes, so
 * field_bytes may assume the value fits. No function keeps state between calls.
 */
#include "buffers/serial_number_field.h"
#include "platform/hex_text.h"
#include "platform/trim_blanks.h"
#include "platform/vb_number.h"
#include "records/mcu_family.h"

#include <cmath>

namespace {

const QString fifteen_zeros(15, QLatin1Char('0'));

// The last n characters; none for n of 0 or less.
QString right(const QString &text, int n)
{
    return n <= 0 ? QString() : text.right(n);
}

bool only_digits(const QString &text)
{
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// The decimal text of a sum: whole numbers in plain digits, others in the shortest form.
QString decimal_text(double value)
{
    // The 1e15 bound keeps the conversion to qint64 exact. Larger or fractional sums keep 15
    // significant digits, with an upper-case exponent letter.
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15).toUpper();
}

QString width_refusal(const QString &next_value, qint64 value, qint16 bytes, qint16 format)
{
    const QString too_few = QStringLiteral("自动增量字节数太小");
    // HEX refuses a value that needs more hexadecimal digits than two per byte: 300 is 12C, three
    // digits, too many for 1 byte.
    if (format == numeral_system::HEX)
        return hex_text(value).size() > 2 * bytes ? too_few : QString();
    const int digits = format == numeral_system::BCD ? 2 * bytes : bytes;
    // Otherwise the value is compared with what the field keeps of the zero-padded text. "12345"
    // in 3 ASCII bytes keeps 345, and 12345 > 345 is refused, while "00345" gives 345 and passes.
    return value > val(right(fifteen_zeros + next_value, digits)) ? too_few : QString();
}

QByteArray field_bytes(const QString &next_value, qint64 value, int bytes, qint16 format)
{
    QByteArray field(bytes, '\0');
    // Value 0x1234 in 3 bytes gives 00 12 34: byte bytes-1-i takes the bits from 8i up.
    if (format == numeral_system::HEX) {
        for (int i = 0; i < bytes; ++i)
            field[bytes - 1 - i] = char((value >> (8 * i)) & 0xFF);
    } else if (format == numeral_system::BCD) {
        // The width check already ensured the digits fit, so this text is exactly 2*bytes long:
        // 1234 in 3 bytes gives 00 12 34.
        const QString digits = QString::number(value).rightJustified(2 * bytes, QLatin1Char('0'));
        for (int i = 0; i < bytes; ++i)
            field[i] = char((digits.at(2 * i).digitValue() << 4) | digits.at(2 * i + 1).digitValue());
    } else {
        // ASCII works from the text, not the value, so the text's own leading zeros stay in the
        // field.
        const QString digits = right(QString(bytes, QLatin1Char('0')) + next_value, bytes);
        for (int i = 0; i < bytes; ++i)
            field[i] = char(digits.at(i).toLatin1());
    }
    return field;
}

} // namespace

qint32 auto_increase_address(const QString &address_box)
{
    // A box holding "12AB" becomes "012AB"; 3012AB less 300000 gives 12AB.
    const QString last_five = (QStringLiteral("00000") + trim_blanks(address_box)).right(5);
    return qint32(val(QStringLiteral("&H3") + last_five) - val(QStringLiteral("&H300000")));
}

qint32 program_serial_number_limit(const MCU_info &model)
{
    return program_reaches_past_AP(model.family) ? model.ISP_end : model.AP_end;
}

SerialNumberField serial_number_field(const QString &next_value, qint16 bytes, qint16 format)
{
    if (!only_digits(next_value))
        return {QStringLiteral(" '下一个值' 应输入10进制数"), {}};
    const double value = val(next_value);
    if (value > 2147483647.0)
        return {QStringLiteral("下一值必须小于 2147483648。"), {}};
    const QString too_narrow = width_refusal(next_value, qint64(value), bytes, format);
    if (!too_narrow.isEmpty())
        return {too_narrow, {}};
    if (format == numeral_system::HEX && bytes > 4)
        return {QStringLiteral("选择 16进制时，字节数必须小于或等于 4。"), {}};
    if (format != numeral_system::HEX && bytes > 10)
        return {QStringLiteral("字节数必须小于或等于 10。"), {}};
    return {QString(), field_bytes(next_value, qint64(value), qMax<int>(bytes, 0), format)};
}

void store_serial_number_field(QByteArray &buffer, qint32 address, const QByteArray &field)
{
    // Address 0x100 with a 3-byte field fills 0xFE to 0x100.
    const qint64 first = qint64(address) - field.size() + 1;
    for (qsizetype i = 0; i < field.size(); ++i) {
        const qint64 at = first + i;
        if (at >= 0 && at < buffer.size())
            buffer[at] = field.at(i);
    }
}

int next_value_digits(qint16 bytes, int numeral_option)
{
    if (numeral_option == numeral_system::HEX)
        return int(std::floor(bytes * 241 / 100.0 + 1.5));
    if (numeral_option == numeral_system::BCD)
        return 2 * bytes;
    return bytes;
}

QString increased_next_value(const QString &next_value_box, const QString &increment_box,
                             int digits)
{
    const QString sum = decimal_text(val(next_value_box) + val(increment_box));
    if (digits < 0)
        return sum;
    // With 3 digits, "999" plus "1" gives 1000, which is kept as "000".
    return right(fifteen_zeros + trim_blanks(sum), digits);
}
