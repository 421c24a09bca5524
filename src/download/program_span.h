#pragma once
#include "records/file_buffer.h"
#include "records/mcu_info.h"

#include <QByteArray>
#include <QString>

#include <limits>

// What the programming stage writes, computed from the selected model, the chip's firmware
// and the code buffers before anything is sent.

inline constexpr qint32 no_limit = std::numeric_limits<qint32>::max();

struct ProgramSpan {
    bool composite = false; // program and data in one image (families 3 and 4 with data)
    bool split = false;     // a flash page goes out as several data frames
    qint32 first = 0;       // the addresses of the image to write
    qint32 last = 0;
    qint32 limit = no_limit; // the highest address the chip's firmware accepts
};

// The span of the selected family: families 3 and 4 the composite image when a data image
// is loaded, else the program buffer's range under the firmware version's limit; family 6
// the program buffer's range up to the model's ISP_end; every other family the program
// buffer's range. firmware_version is the version as a number.
ProgramSpan program_span(const MCU_info &selected_MCU, double firmware_version,
                         const file_buffer &AP_file, const file_buffer &data_file,
                         qint16 page_size, qint16 packet_size);

// The image of families 3 and 4 that holds the program and the data: zero-filled from 0 to
// its last address + 512; with data, the application area from the program buffer and data
// byte k at the model's ISP_start + k (the range always reaches the data's last byte);
// without data, the program buffer up to its highest used address.
QByteArray composite_image(const MCU_info &selected_MCU, const file_buffer &AP_file,
                           const file_buffer &data_file);

// The boot firmware of family-2 chips and of the models QVX32WN845HT and QVX32WN845Q9 keeps
// the PC from writing into its boot area's share of the flash.
bool has_boot_size_limit(const QString &model_name, int family);
// That limit: ISP_end + 1024 - ISP_size when the boot area is larger than 1 KB; no limit
// otherwise, and none on the ISP-DEMO road.
qint32 boot_size_limit(qint16 ISP_size, qint32 ISP_end, bool DEMO_frames);

// The last address of the flash page that holds address.
qint32 page_end(qint32 address, qint16 page_size);

// Where programming up to last ends before any limit: the end of its page, but at least 639
// (every download writes the addresses up to 639).
qint32 programmed_end(qint32 last, qint16 page_size);

// Some byte the buffers hold for the chip is not written by the span: the program reaches
// beyond where its programming ends (family 6 past the model's ISP_end), or the composite
// image leaves it out (program bytes above the application area, data beyond the image). A
// cut to the firmware's limit is not counted here: the programming stage reports it itself.
bool span_leaves_bytes_out(const ProgramSpan &span, const MCU_info &selected_MCU,
                           const file_buffer &AP_file, const file_buffer &data_file,
                           qint16 page_size);

// Nothing of the span lies at or below where programming ends: no page would be written.
bool span_is_empty(const ProgramSpan &span, qint16 page_size);
