/*
 * Reads the boot loader's status frame at fixed indexes. status_buffer copies an exchange's bytes
 * into a ReceiveBuffer. read_status_frame, measure_clock_Hz and take_status_option_bytes then read
 * fields from it, each guarded by inside against the length byte at index 2. ISP_size_of_flags
 * turns the flags byte into a boot-area size.
 */
#include "download/status_frame.h"
#include "platform/hex_text.h"
#include "platform/vb_number.h"

#include <algorithm>
#include <initializer_list>

namespace {

constexpr int version_at = 20;
constexpr int letter_at = 21;
constexpr int option_at = 22;
constexpr int ID_at = 23;
constexpr int flags_at = 25;
constexpr int options_at = 26;
// A first identification byte at or above this value means a second byte follows at index 24.
constexpr quint8 two_byte_ID = 0xE0;
// The flags byte is read only when the version byte is at least this value.
constexpr quint8 flags_from_version = 0x26;

// The byte at index lies before the sum of a frame of Len bytes.
bool inside(int index, int Len)
{
    // Example: with Len 25, index 22 is the last field byte (25 - 3), and the sum stands at 23.
    return index <= Len - 3;
}

} // namespace

ReceiveBuffer status_buffer(const QByteArray &frame)
{
    // The buffer starts zeroed: a longer frame is truncated to the buffer's size, a shorter one
    // leaves zeros after its bytes.
    ReceiveBuffer buffer{};
    std::copy_n(frame.constBegin(), std::min<qsizetype>(frame.size(), qsizetype(buffer.size())),
                buffer.begin());
    return buffer;
}

StatusFrame read_status_frame(const ReceiveBuffer &frame)
{
    StatusFrame status;
    // Only the low length byte at index 2 is used; everything below tests indexes against it.
    status.Len = frame[2];
    if (!inside(option_at, status.Len))
        return status;
    status.has_report = true;
    status.version = frame[version_at];
    status.letter = frame[letter_at];
    status.option = frame[option_at];

    if (inside(ID_at, status.Len)) {
        const quint8 first = frame[ID_at];
        if (first < two_byte_ID) {
            status.has_ID = true;
            status.ID_hi = hex2(first);
        } else if (inside(ID_at + 1, status.Len)) {
            status.has_ID = true;
            status.ID_hi = hex2(first);
            status.ID_lo = hex2(frame[ID_at + 1]);
        }
    }
    if (inside(flags_at, status.Len) && status.version >= flags_from_version) {
        status.has_flags = true;
        status.flags = frame[flags_at];
    }
    return status;
}

qint32 measure_clock_Hz(const ReceiveBuffer &frame, double handshake_rate)
{
    constexpr int last_count_byte = 19;
    if (!inside(last_count_byte, frame[2]))
        return 0; // no clock can be told from bytes the frame does not hold
    qint32 S = 0;
    // Each count is high byte first at 4 + 2i, so the counts fill indexes 4 to 19.
    for (int i = 0; i < 8; ++i)
        S += frame[4 + 2 * i] * 256 + frame[5 + 2 * i];
    // Example: rate 9600 gives k 8; S 800 then gives A 800 and a clock of 806 x 2061 = 1661166 Hz.
    const qint64 k = round_half_even(handshake_rate / 1200);
    const qint64 A = round_half_even(double(S) * double(k) / 8);
    return qint32((A + 6) * 2061);
}

void take_status_option_bytes(const ReceiveBuffer &frame, const StatusFrame &status,
                              const QString &revision, OptionByteColumn &ChipOptionBytes)
{
    const auto take = [&](int first_byte, std::initializer_list<int> elements) {
        // All-or-nothing: if the letter's last byte lies outside, no element is written.
        if (!inside(first_byte + int(elements.size()) - 1, status.Len))
            return;
        int index = first_byte;
        for (const int element : elements)
            ChipOptionBytes[element] = frame[index++];
    };
    if (revision == QLatin1String("C"))
        take(option_at, {1});
    else if (revision == QLatin1String("D") || revision == QLatin1String("E")
             || revision == QLatin1String("F"))
        take(options_at, {2, 3, 8, 10, 11});
    else if (revision == QLatin1String("G"))
        take(options_at, {0, 3, 4, 8, 10, 11});
    else
        take(option_at, {0});
}

qint16 ISP_size_of_flags(quint8 flags)
{
    // Example: flags with low bits 11 give 1024 + 3 x 512 = 2560.
    return qint16(1024 + 512 * (flags & 0x03));
}
