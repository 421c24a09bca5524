#pragma once
#include <QByteArray>

#include <optional>

// The frames that cross the line between the tool and the chip's boot loader, as the
// emulated chip sees them.

// 8-bit sum of bytes [from, to) of bytes.
quint8 sum8(const QByteArray &bytes, qsizetype from, qsizetype to);

// A reply of the chip: 68, Len (big-endian, the whole frame), code, payload, 8-bit sum of
// everything before it, 16.
QByteArray reply_frame(quint8 code, const QByteArray &payload = {});

// One request of the tool: 46 B9 6A, Len (big-endian, from the 6A through the closing 16),
// Cmd, body, 8-bit sum from the 6A through the body, 16.
struct RequestFrame {
    quint8 cmd = 0;
    QByteArray body;
    bool sum_ok = false; // the check byte matches
    bool end_ok = false; // the last byte is 16
    QByteArray raw;      // the whole frame from the 46
};

// Finds request frames in a byte stream that may hold anything between them (sync bytes,
// the FE preamble of short commands, noise). Fed one byte at a time; returns a frame when
// its last byte arrives.
class RequestFrameParser {
public:
    std::optional<RequestFrame> feed(quint8 byte);

private:
    QByteArray collected_; // the frame so far, from its 46
    int length_ = 0;       // the whole frame's size once Len has arrived, else 0
};
