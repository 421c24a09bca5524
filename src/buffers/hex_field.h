#pragma once
#include <QString>
#include <QtGlobal>

#include <optional>

// Hexadecimal numbers typed into the address boxes (no "&H", no sign).

// The hex digits at the start of text, up to the first other character; none gives 0.
// Values beyond FFFFFFFF stay FFFFFFFF.
qint64 leading_hex_value(const QString &text);

// The value of a text made only of hex digits ("" is 0); nothing when another character
// stands in it. Values beyond FFFFFFFF stay FFFFFFFF.
std::optional<qint64> hex_value(const QString &text);
