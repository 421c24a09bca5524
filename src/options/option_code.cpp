/*
 * Parses four-digit option codes and tests or applies their bit. For "1651" the code is byte 16,
 * bit 5, value 1: applied to 0x00 it gives 0x20, and any byte with bit 5 set selects it.
 */
#include "options/option_code.h"

std::optional<option_code> option_code::parse(const QString &text)
{
    if (text.size() != 4)
        return std::nullopt;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    option_code code;
    code.byte = text.left(2).toInt();
    code.bit = text.at(2).digitValue();
    code.value = text.at(3) != QLatin1Char('0');
    if (code.byte > 16 || code.bit > 7)
        return std::nullopt;
    return code;
}

bool option_code::selected_by(qint16 option_byte) const
{
    const bool bit_set = (option_byte & BitSetMask[bit]) != 0;
    return bit_set == value;
}

qint16 option_code::applied_to(qint16 option_byte) const
{
    return value ? qint16(option_byte | BitSetMask[bit]) : qint16(option_byte & BitClearMask[bit]);
}
