#pragma once
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

// What an ISP-DEMO program tells about its chip in its answer to B5: the model code in bytes
// 6 and 7 and the chip's option byte in byte 8.
struct DemoIdentity {
    QString model_code; // four upper-case hexadecimal digits, byte 6 first: "4001"
    quint8 option_byte = 0;
};

// The smallest answer that holds those bytes: 5A A5, length, B5, one byte, the code, the
// option byte, the two sum bytes and 16.
inline constexpr int B5_answer_min_length = 12;

// Reads the identity out of a B5 answer, its 5A at index 0 and its length in bytes 2 and 3.
// An answer shorter than B5_answer_min_length, or not all there, counts as no answer: its
// bytes 6 to 8 would be its sum or bytes of something else.
std::optional<DemoIdentity> decode_B5_answer(const QByteArray &frame);
