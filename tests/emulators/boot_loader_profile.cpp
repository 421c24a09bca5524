/*
 * Turns a BootLoaderProfile into the status frame the emulated chip sends, and converts between a
 * clock rate and the eight counts that frame carries. status_frame writes each field at its frame
 * position in a 32-byte buffer of FF and picks option elements through the revision tables. It
 * then cuts the buffer to the profile's Len and passes it to reply_frame.
 */
#include "emulators/boot_loader_profile.h"

#include "emulators/boot_loader_frames.h"

#include <algorithm>
#include <cmath>

namespace {

// Status bytes 4 to 31; the payload of the full frame.
constexpr int fields_end = 32;

// Status bytes 26 to 31 by revision letter: which option element each carries (-1: none).
std::array<int, 6> extended_option_elements(char revision)
{
    switch (revision) {
    case 'D':
    case 'E':
    case 'F':
        return {2, 3, 8, 10, 11, -1};
    case 'G':
        return {0, 3, 4, 8, 10, 11};
    default:
        return {-1, -1, -1, -1, -1, -1};
    }
}

// Status byte 22: element 1 for "C", none for "D" to "G", element 0 otherwise.
int byte22_element(char revision)
{
    if (revision == 'C')
        return 1;
    if (revision >= 'D' && revision <= 'G')
        return -1;
    return 0;
}

} // namespace

std::array<quint16, 8> clock_counts_for(double clock_hz)
{
    // Example: 11059200 / 2061 rounds to 5366, so the mean count is 5360, and chip_clock_hz gives
    // back (5360 + 6) x 2061 = 11059326 Hz.
    const long mean = std::max(0L, std::lround(clock_hz / clock_step_hz) - 6);
    std::array<quint16, 8> counts;
    counts.fill(static_cast<quint16>(mean));
    // The spread adds up to zero, so the mean is kept. It is skipped below 2, where mean - 2 would
    // go below zero.
    if (mean >= 2) {
        static const int spread[8] = {1, -1, 2, -2, 0, 1, -1, 0};
        for (int i = 0; i < 8; ++i)
            counts[i] = static_cast<quint16>(mean + spread[i]);
    }
    return counts;
}

double chip_clock_hz(const BootLoaderProfile &profile)
{
    double sum = 0;
    for (const quint16 count : profile.clock_counts)
        sum += count;
    return (sum / 8 + 6) * clock_step_hz;
}

bool rates_match(double a, double b)
{
    // The tolerance is 5 % of b, not of a, and a b of zero or less never matches.
    return b > 0 && std::abs(a - b) <= 0.05 * b;
}

QByteArray status_frame(const BootLoaderProfile &profile, const ChipOptions &options)
{
    QByteArray fields(fields_end, '\xFF');
    for (int i = 0; i < 8; ++i) {
        fields[4 + 2 * i] = static_cast<char>(profile.clock_counts[i] >> 8);
        fields[5 + 2 * i] = static_cast<char>(profile.clock_counts[i] & 0xFF);
    }
    fields[20] = static_cast<char>(profile.firmware_version);
    fields[21] = profile.revision;
    if (const int element = byte22_element(profile.revision); element >= 0)
        fields[22] = static_cast<char>(options[element]);
    for (int i = 0; i < profile.id.size() && i < 2; ++i)
        fields[23 + i] = profile.id[i];
    fields[25] = static_cast<char>(profile.flags);
    const auto elements = extended_option_elements(profile.revision);
    for (int i = 0; i < 6; ++i)
        if (elements[i] >= 0)
            fields[26 + i] = static_cast<char>(options[elements[i]]);

    // The fields run from byte 4 to the sum at Len - 2.
    const int payload_size = std::max(6, profile.frame_length) - 6;
    QByteArray payload = fields.mid(4, payload_size);
    payload.append(QByteArray(payload_size - payload.size(), '\0'));
    return reply_frame(profile.reply_code, payload);
}
