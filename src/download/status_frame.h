#pragma once
#include "records/option_bytes.h"
#include "serial/receive_dispatcher.h"

#include <QByteArray>
#include <QString>

// The boot loader's status frame, its answer to the sync bytes, as the receive handler leaves
// it in rx_buffer: 68 at index 0, the low byte of the frame length (Len) at 2, eight 16-bit
// clock counts from index 4, then the firmware version (20), the revision letter (21), an
// option byte (22), the identification (23, and 24 when 23 is E0 or above), the flags (25) and
// option bytes (26 to 31), as far as the frame reaches; its sum stands at Len - 2 and 16 at
// Len - 1. A byte is read only when it lies before the sum: what a short frame holds at an
// index beyond its fields is its sum, its end byte or a byte of no frame at all.

// What a status frame carries besides the clock counts, each part only when it lies inside.
struct StatusFrame {
    int Len = 0;
    bool has_report = false; // version, letter and option byte 22 (Len >= 25)
    quint8 version = 0;      // two hexadecimal digits X and Y: firmware version X.Y
    quint8 letter = 0;       // character code of the revision letter
    quint8 option = 0;       // byte 22
    // A whole identification: one byte below E0 (Len >= 26), or E0 and above followed by its
    // second byte (Len >= 27). A two-byte identification cut short counts as none.
    bool has_ID = false;
    QString ID_hi; // two upper-case hexadecimal digits
    QString ID_lo; // the second byte's digits; empty for a one-byte identification
    // The flags byte is valid from firmware 2.6 on (Len >= 28): bit 7 the chip puts 46 B9
    // before its replies, bits 1 and 0 the boot-area size.
    bool has_flags = false;
    quint8 flags = 0;
};

// The status frame as an exchange returned it, in a buffer of the receive handler's size.
ReceiveBuffer status_buffer(const QByteArray &frame);

StatusFrame read_status_frame(const ReceiveBuffer &frame);

// The clock the eight counts tell at the handshake rate: (A + 6) x 2061 Hz, A being S x k / 8
// to the nearest whole number (halves to the even one), S the sum of the counts and k the
// rate divided by 1200 to the nearest whole number.
// A frame too short to hold all the counts (Len below 22) tells no clock: 0.
qint32 measure_clock_Hz(const ReceiveBuffer &frame, double handshake_rate);

// Copies the option bytes the frame carries for the revision letter into ChipOptionBytes:
// "C" element 1 from byte 22; "D" to "F" elements 2, 3, 8, 10 and 11 from bytes 26 to 30;
// "G" elements 0, 3, 4, 8, 10 and 11 from bytes 26 to 31; any other letter element 0 from
// byte 22. A letter's bytes are taken only when all of them lie inside the frame; elements
// not taken keep their values.
void take_status_option_bytes(const ReceiveBuffer &frame, const StatusFrame &status,
                              const QString &revision, OptionByteColumn &ChipOptionBytes);

// The boot-area size the two low bits of the flags give: 1024, 1536, 2048 or 2560 bytes.
qint16 ISP_size_of_flags(quint8 flags);
