#pragma once
#include <QByteArray>

#include <array>
#include <vector>

// The chip's option bytes in the numbering the tool's option engine uses (elements 0 to 15;
// the tool's element 16 is its own and never comes from the chip).
using ChipOptions = std::array<quint8, 16>;

inline ChipOptions erased_options()
{
    ChipOptions bytes;
    bytes.fill(0xFF);
    return bytes;
}

// The clock the tool measures from eight counts: (A + 6) x 2061 Hz with A the counts' mean.
inline constexpr int clock_step_hz = 2061;

// Eight counts from which the tool measures about clock_hz (within half a step). They differ
// a little from one another, as a real measurement does, but keep the mean.
std::array<quint16, 8> clock_counts_for(double clock_hz);

// What an emulated chip reports about itself in its status frame.
struct BootLoaderProfile {
    int family = 4; // family code the tool's command frames carry
    QByteArray id = QByteArray("\xE0\x01", 2); // one byte, or two when the first is E0 or above
    quint8 firmware_version = 0x36; // version X.Y as the two hexadecimal digits XY
    char revision = 'F';            // chooses where the option bytes stand
    ChipOptions option_bytes = erased_options();
    quint8 flags = 0x00; // bit 7: replies come after 46 B9; bits 1..0: boot-area size
    std::array<quint16, 8> clock_counts = clock_counts_for(11059200);
    int frame_length = 34;    // the status frame's Len; 34 carries every field
    quint8 reply_code = 0x50; // code byte of the status frame
    // Rates the chip's UART cannot make: a rate test or set that offers one gets no answer.
    std::vector<int> refused_rates;
};

// The clock the chip runs at: the one its counts tell, as the tool measures it.
double chip_clock_hz(const BootLoaderProfile &profile);

// Two ends of a line understand each other when their rates differ by at most 5 %.
bool rates_match(double a, double b);

// The status frame the chip sends once it has caught the sync bytes: the counts from byte 4,
// version (20), revision letter (21), option byte 22, identification (23, 24), flags (25),
// option bytes 26 to 31 laid out by the revision letter, cut or zero-padded to the profile's
// frame length (at least 6), then the sum and 16. Positions a chip does not use hold FF.
QByteArray status_frame(const BootLoaderProfile &profile, const ChipOptions &options);
