/*
 * Reads the model code and option byte out of a B5 answer, but only after its size passes both the
 * fixed minimum and its own length field.
 */
#include "offline/demo_identity.h"

#include "platform/hex_text.h"

std::optional<DemoIdentity> decode_B5_answer(const QByteArray &frame)
{
    if (frame.size() < B5_answer_min_length)
        return std::nullopt;
    const auto byte = [&frame](int index) { return quint8(frame.at(index)); };
    // The length is big-endian: bytes 00 0C give 12.
    const int length = byte(2) * 256 + byte(3);
    if (length < B5_answer_min_length || frame.size() < length)
        return std::nullopt;
    return DemoIdentity{hex2(byte(6)) + hex2(byte(7)), byte(8)};
}
