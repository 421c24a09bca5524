#pragma once
#include "records/mcu_info.h"
#include "records/option_bytes.h"

#include <QString>

// What the chip on the line reported: filled by the handshake from the status frame,
// refreshed by the information read. Elements of ChipOptionBytes that a report does not carry
// keep their earlier values; element 16 is the host-side byte copied from the computed
// option bytes.
struct MCU_status {
    QString model_name;
    QString firmware_version; // "3.6"; empty for version byte 0
    QString revision;         // one letter, "A" to "G" in practice
    QString ID_hi;            // two hex digits
    QString ID_lo;            // two hex digits; kept when the identification has one byte
    float clock_Hz = 0;
    OptionByteColumn ChipOptionBytes{};
    bool double_speed = false;
    qint16 baud_H = 0; // single-speed reload high byte (families 3, 4, 6: the timer-mode flag)
    qint16 baud_L = 0;
    qint16 baud_H_alt = 0; // double-speed reload
    qint16 baud_L_alt = 0;
    bool status_ext = false;
    qint16 ISP_size = 0;
    bool header_bit = false;
    MCU_info MCU;

    // Back to the start state (empty texts, zeros, false), so that nothing of the previous
    // chip survives into the next handshake.
    void reset();

    // Sets firmware_version from the boot loader's version byte: its two hexadecimal digits
    // joined by a point (0x36 gives "3.6", 0x0A gives "0.A"); "0.0" becomes the empty text.
    // Always clears double_speed.
    void format_firmware_version(qint16 version);

    // The whole part of (v * 10 + 0.5), v being the number at the start of firmware_version
    // (0 when there is none): "2.8" gives 28, "0.A" and "" give 0.
    int firmware_version_index() const;
};
