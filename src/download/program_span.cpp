#include "download/program_span.h"
#include "records/mcu_family.h"

#include <algorithm>

namespace {

// The last address of the composite image's range (its image reaches 512 bytes further): the
// application end plus the data's end, as far as the data lies right behind the application
// area; where the data area begins further up (behind a gap, or one byte later), the range
// reaches the data's last byte, so that no byte of the data is left unwritten.
qint32 composite_end(const MCU_info &selected_MCU, const file_buffer &AP_file,
                     const file_buffer &data_file)
{
    if (!data_file.loaded)
        return AP_file.buffer_end;
    return std::max(selected_MCU.AP_end + data_file.buffer_end,
                    selected_MCU.ISP_start + data_file.buffer_end - 1);
}

// The end the firmware of family 3 or 4 accepts, by its version.
qint32 version_limit(const MCU_info &selected_MCU, double firmware_version)
{
    if (firmware_version > 5.0)
        return selected_MCU.AP_end < 15360 ? 24063 : 28671;
    return early_firmware_end(selected_MCU.family);
}

} // namespace

ProgramSpan program_span(const MCU_info &selected_MCU, double firmware_version,
                         const file_buffer &AP_file, const file_buffer &data_file,
                         qint16 page_size, qint16 packet_size)
{
    ProgramSpan span;
    switch (selected_MCU.family) {
    case 3:
    case 4:
        span.split = true;
        if (data_file.loaded) {
            span.composite = true;
            span.first = 0;
            span.last = composite_end(selected_MCU, AP_file, data_file) + 1;
        } else {
            span.first = std::max(AP_file.buffer_start, 0);
            span.last = std::max(AP_file.buffer_end, 0);
            span.limit = version_limit(selected_MCU, firmware_version);
        }
        break;
    case 6:
        span.split = true;
        span.first = std::max(AP_file.buffer_start, 0);
        span.last = std::min(AP_file.buffer_end, selected_MCU.ISP_end);
        break;
    default:
        span.split = page_size > packet_size;
        // A serial-number field from address 0 on widens the range to the byte before it.
        span.first = std::max(AP_file.buffer_start, 0);
        span.last = AP_file.buffer_end;
        break;
    }
    return span;
}

QByteArray composite_image(const MCU_info &selected_MCU, const file_buffer &AP_file,
                           const file_buffer &data_file)
{
    const qint32 L = composite_end(selected_MCU, AP_file, data_file);
    QByteArray image(std::max(L + 513, 0), '\0');
    const auto copy = [&image](const QByteArray &from, qint32 source, qint32 count,
                               qint32 target) {
        for (qint32 k = 0; k < count; ++k)
            if (source + k < from.size() && target + k < image.size())
                image[target + k] = from[source + k];
    };
    if (data_file.loaded) {
        copy(AP_file.buffer, 0, selected_MCU.AP_end + 1, 0);
        copy(data_file.buffer, 0, data_file.buffer_end + 1, selected_MCU.ISP_start);
    } else {
        copy(AP_file.buffer, 0, L + 1, 0);
    }
    return image;
}

bool has_boot_size_limit(const QString &model_name, int family)
{
    return guards_boot_area(family) || model_name == QLatin1String("QVX32WN845HT")
            || model_name == QLatin1String("QVX32WN845Q9");
}

qint32 boot_size_limit(qint16 ISP_size, qint32 ISP_end, bool DEMO_frames)
{
    if (ISP_size <= 1024 || DEMO_frames)
        return no_limit;
    return ISP_end + 1024 - ISP_size;
}

qint32 page_end(qint32 address, qint16 page_size)
{
    return (address / page_size + 1) * page_size - 1;
}

qint32 programmed_end(qint32 last, qint16 page_size)
{
    return std::max(page_end(last, page_size), 639);
}

bool span_leaves_bytes_out(const ProgramSpan &span, const MCU_info &selected_MCU,
                           const file_buffer &AP_file, const file_buffer &data_file,
                           qint16 page_size)
{
    const qint32 end = programmed_end(span.last, page_size);
    if (!span.composite)
        return AP_file.buffer_end > end;
    const qint32 image_last = composite_end(selected_MCU, AP_file, data_file) + 512;
    return AP_file.buffer_end > selected_MCU.AP_end
            || selected_MCU.ISP_start + data_file.buffer_end > std::min(end, image_last);
}

bool span_is_empty(const ProgramSpan &span, qint16 page_size)
{
    return span.first > std::min(programmed_end(span.last, page_size), span.limit);
}
