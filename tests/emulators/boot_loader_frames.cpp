/*
 * Builds the chip's reply frames and finds the tool's request frames in a raw byte stream.
 * reply_frame works out Len and the trailing sum itself. RequestFrameParser keeps the partial
 * frame in collected_ and its expected size in length_ between feed calls, so one parser must be
 * given the bytes in line order.
 */
#include "emulators/boot_loader_frames.h"

namespace {

const char request_header[] = {'\x46', '\xB9', '\x6A'};
constexpr int header_size = sizeof request_header;
// 6A, Len, Cmd, Chk, 16: the smallest Len a request can declare.
constexpr int min_request_len = 6;

} // namespace

quint8 sum8(const QByteArray &bytes, qsizetype from, qsizetype to)
{
    quint8 sum = 0;
    for (qsizetype i = from; i < to; ++i)
        sum += static_cast<quint8>(bytes[i]);
    return sum;
}

QByteArray reply_frame(quint8 code, const QByteArray &payload)
{
    // Len counts the 68, both Len bytes, the code, the sum and the 16 around the payload, so an
    // empty payload gives 68 00 06 code sum 16.
    const qsizetype length = payload.size() + 6;
    QByteArray frame;
    frame.reserve(length);
    frame.append('\x68');
    frame.append(static_cast<char>(length >> 8));
    frame.append(static_cast<char>(length & 0xFF));
    frame.append(static_cast<char>(code));
    frame.append(payload);
    frame.append(static_cast<char>(sum8(frame, 0, frame.size())));
    frame.append('\x16');
    return frame;
}

std::optional<RequestFrame> RequestFrameParser::feed(quint8 byte)
{
    const qsizetype at = collected_.size();
    if (at < header_size) {
        if (static_cast<quint8>(request_header[at]) == byte) {
            collected_.append(static_cast<char>(byte));
        } else {
            // A broken header may still start a new one here.
            collected_.clear();
            if (byte == static_cast<quint8>(request_header[0]))
                collected_.append(static_cast<char>(byte));
        }
        return std::nullopt;
    }
    collected_.append(static_cast<char>(byte));
    if (collected_.size() == 5) {
        const int len = (static_cast<quint8>(collected_[3]) << 8) | static_cast<quint8>(collected_[4]);
        // A Len below 6 cannot hold a frame, so the bytes so far are dropped and the search for a
        // header starts over.
        if (len < min_request_len) {
            collected_.clear();
            return std::nullopt;
        }
        // Len counts from the 6A, so the whole frame adds the 46 B9: Len 6 gives an 8-byte frame
        // with an empty body.
        length_ = len + 2;
    }
    if (length_ == 0 || collected_.size() < length_)
        return std::nullopt;

    RequestFrame frame;
    frame.raw = collected_;
    frame.cmd = static_cast<quint8>(collected_[5]);
    frame.body = collected_.mid(6, length_ - 8);
    // The sum runs from the 6A (index 2) up to the check byte. A bad sum or end byte is still
    // returned, only flagged.
    frame.sum_ok = sum8(collected_, 2, length_ - 2) == static_cast<quint8>(collected_[length_ - 2]);
    frame.end_ok = static_cast<quint8>(collected_[length_ - 1]) == 0x16;
    collected_.clear();
    length_ = 0;
    return frame;
}
