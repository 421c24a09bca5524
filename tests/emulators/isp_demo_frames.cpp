/*
 * Finds the tool's ISP-DEMO frames in a byte stream and builds the program's answer frames in the
 * same layout. feed appends each read to collected_ and keeps any unfinished frame there between
 * calls, so a frame split across reads is joined. Each complete frame goes to frame_of, which
 * checks its sum and end byte. Bytes that cannot start a frame come out as loose bytes, in arrival
 * order.
 */
#include "emulators/isp_demo_frames.h"

namespace {

// The shortest frame (no body) and the longest the tool's receiver would hold.
constexpr int min_length = 8;
constexpr int max_length = 2101;

int plain_sum(const QByteArray &bytes, qsizetype count)
{
    int sum = 0;
    for (qsizetype i = 0; i < count; ++i)
        sum += quint8(bytes.at(i));
    return sum;
}

quint8 byte_at(const QByteArray &bytes, qsizetype index)
{
    return quint8(bytes.at(index));
}

// Expects raw to be at least min_length bytes, which feed's length check ensures. The sum covers
// everything before the two sum bytes. For example, the bodiless frame 5A A5 00 08 B0 sums to
// 90+165+0+8+176 = 439 = 0x01B7, so it must end 01 B7 16.
DemoFrame frame_of(const QByteArray &raw)
{
    const qsizetype length = raw.size();
    const int sum = plain_sum(raw, length - 3);
    DemoFrame frame;
    frame.cmd = byte_at(raw, 4);
    frame.body = raw.mid(5, length - 8);
    frame.sum_ok = byte_at(raw, length - 3) == ((sum >> 8) & 0xFF)
            && byte_at(raw, length - 2) == (sum & 0xFF);
    frame.end_ok = byte_at(raw, length - 1) == 0x16;
    frame.raw = raw;
    return frame;
}

} // namespace

QByteArray demo_answer_frame(quint8 cmd, const QByteArray &payload)
{
    // The length counts the whole frame: 5A A5, two length bytes, the command, two sum bytes and
    // 16 make 8, plus the payload.
    const int length = int(payload.size()) + min_length;
    QByteArray frame("\x5A\xA5", 2);
    frame.append(char(length >> 8));
    frame.append(char(length & 0xFF));
    frame.append(char(cmd));
    frame.append(payload);
    const int sum = plain_sum(frame, frame.size());
    frame.append(char((sum >> 8) & 0xFF));
    frame.append(char(sum & 0xFF));
    frame.append('\x16');
    return frame;
}

DemoFrameParser::Output DemoFrameParser::feed(const QByteArray &bytes)
{
    Output out;
    collected_.append(bytes);
    while (!collected_.isEmpty()) {
        // The second byte is judged only once it has arrived, so a lone 5A at the end of a read is
        // kept to wait for the rest.
        const bool bad_start = byte_at(collected_, 0) != 0x5A
                || (collected_.size() > 1 && byte_at(collected_, 1) != 0xA5);
        int length = 0;
        if (collected_.size() >= 4)
            length = byte_at(collected_, 2) * 256 + byte_at(collected_, 3);
        // Only the leading byte is dropped, even when a bad length was read, so a 5A A5 further on
        // inside the rejected bytes can still begin a frame.
        if (bad_start || (collected_.size() >= 4 && (length < min_length || length > max_length))) {
            out.loose.append(collected_.at(0));
            collected_.remove(0, 1);
            continue;
        }
        // length stays 0 while fewer than four bytes are held, because the length field is not yet
        // complete.
        if (length == 0 || collected_.size() < length)
            break; // the rest has not come yet
        out.frames.append(frame_of(collected_.left(length)));
        collected_.remove(0, length);
    }
    return out;
}
