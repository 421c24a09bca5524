#pragma once
#include "records/mcu_info.h"

#include <QByteArray>
#include <QString>

// The program side's serial numbers as the offline board takes them: the board writes the
// number into each chip itself, so the image carries where the field lies, its format, the
// increment and the next value, and the program carries FF in the field.

// The controls of the page "自动增量" (program side) and the record's next value.
struct BoardSerialNumbers {
    bool on = false;         // cheAuto_Increase ticked
    QString address_text;    // texAuto_Increase(0): the field's last byte, hexadecimal
    QString bytes_text;      // texAuto_Increase(1): the field's length
    QString next_value;      // AP_auto_increase.next_value, decimal
    QString increment_text;  // texAuto_Increase(3)
    int numeral_option = -1; // index of the selected optAuto_Increase button; -1: none
};

// Where a field of `bytes` bytes ending at `last` lies for the board, which takes it in at
// most two pieces, one per 128-byte block: the first piece from `first`, and a continuation
// from the next block boundary when the field crosses one (else continuation and count2 0).
struct SerialNumberSplit {
    qint32 first = 0;
    qint32 count1 = 0;
    qint32 continuation = 0;
    qint32 count2 = 0;
};
SerialNumberSplit split_serial_number_field(qint32 last, qint32 bytes);

// With serial numbers on: why the board cannot take the field (the message box's text), or
// empty. The field must lie in 0000-FFFF with at least one byte and in at most two 128-byte
// blocks, wholly within the model's program area as the serial-number page takes it, and the
// increment must fit its byte (0-255); otherwise the board would write out of range, beyond
// the chip, or the same number into every chip. Empty with serial numbers off.
QString serial_number_field_refusal(const BoardSerialNumbers &serial_numbers,
                                    const MCU_info &model);

// With serial numbers on: the message box's text when the numbers the board hands out for
// `limit` chips would pass 2147483648, else empty.
QString serial_number_range_refusal(const BoardSerialNumbers &serial_numbers, qint32 limit);

// Writes the serial-number parameters (0xEC80-0xEC8A, from the boxes also with serial
// numbers off) and, with serial numbers on, the next value at 0xEC90 and FF over 0xED40-0xED5F
// and 0xF400-0xF5FF.
void write_serial_number_parameters(QByteArray &image, const BoardSerialNumbers &serial_numbers);

// With serial numbers on, sets the field's bytes of the program to FF, so the block CRCs and
// the placed program see what the board itself fills in.
void clear_serial_number_field(QByteArray &program, const BoardSerialNumbers &serial_numbers);
