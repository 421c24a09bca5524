#pragma once
#include <QByteArray>

// The bytes of a text of hexadecimal pairs, blanks between them allowed: "5A A5 00 08".
inline QByteArray bytes_of_hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}
