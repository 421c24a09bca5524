#pragma once
#include "records/auto_increase.h"
#include "records/mcu_info.h"

#include <QByteArray>
#include <QString>

// The serial number as bytes of a code image, and its stepping: values in, values out.

// The address a box shows: its last five characters read as hexadecimal, 0 to FFFFF. An empty
// box gives 0; a character among those five that is not a hex digit makes it negative.
qint32 auto_increase_address(const QString &address_box);

// The highest address a program-side field may reach on the model: the end of its application
// area, or for the families whose program reaches past it, the end of the area behind it.
qint32 program_serial_number_limit(const MCU_info &model);

// The field that a write puts into the buffer, most significant byte first, or the refusal
// (the message box text) when the next value cannot be written:
// - HEX: the value as an unsigned number, 1 to 4 bytes;
// - BCD: two decimal digits per byte, the more significant in the high nibble, 1 to 10 bytes;
// - ASCII: one digit character per byte, the text's last digit in the last byte, 1 to 10
//   bytes; a text shorter than the field is filled with "0" characters in front.
// The value is 0 to 2147483647 and must fit into the field; the digits of a longer text that
// the field drops must be zeros. A length of 0 or less gives no bytes.
struct SerialNumberField {
    QString refusal; // empty when the field can be written
    QByteArray bytes;
};
SerialNumberField serial_number_field(const QString &next_value, qint16 bytes, qint16 format);

// Stores the field so that its last byte lands at address; bytes outside the buffer are
// skipped.
void store_serial_number_field(QByteArray &buffer, qint32 address, const QByteArray &field);

// How many digits the next-value box keeps after a step: HEX about 2.41 per byte plus one
// (3, 6, 8, 11 for 1 to 4 bytes), BCD two per byte, otherwise (ASCII, or no option chosen)
// one per byte.
int next_value_digits(qint16 bytes, int numeral_option);

// The next-value box after a step: the sum of both boxes' numeric values as decimal text,
// then its last `digits` characters after fifteen "0" characters, so that the text keeps
// `digits` characters and wraps to 0 past the largest number of that many digits. A fraction
// or a sign stays in the text (the next write refuses it). A negative digit count leaves the
// sum as it is.
QString increased_next_value(const QString &next_value_box, const QString &increment_box,
                             int digits);
