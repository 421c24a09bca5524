/*
 * Fills the parameter block at 0xEC00-0xECFF with identification bytes, four placement records,
 * option bytes, the model's memory areas with page counts, four limit triples and a closing
 * CRC-16. write_board_parameters runs the helpers in a fixed order and computes the CRC last, over
 * 0xEC00-0xECFD, so every write to the block must come before it. The image builder also uses
 * family_ceiling and lowered_capacity to cap the capacity the board reported.
 */
#include "offline/board_parameters.h"
#include "offline/board_image_layout.h"
#include "offline/image_bytes.h"
#include "platform/trim_blanks.h"
#include "platform/vb_number.h"
#include "records/mcu_family.h"
#include "serial/checksums.h"

#include <algorithm>

namespace {

using namespace board_image_layout;

constexpr qint32 identification = 0xEC20;
constexpr qint32 option_bytes_at = 0xEC30;
constexpr qint32 option_bytes_size = 16;
constexpr qint32 placement_records = 0xEC40; // four records of four 24-bit values
constexpr qint32 placement_record_size = 12;
constexpr qint32 last_program_at = 0xEC70;
constexpr qint32 relocated_length_at = 0xEC76;
constexpr qint32 constant_at = 0xEC78;
constexpr quint8 constant_F3 = 0xF3;
constexpr qint32 page_size_at = 0xEC96;
constexpr qint32 program_area_at = 0xEC98; // then gap, ISP and data areas, 8 bytes each
constexpr qint32 area_size = 8;
constexpr qint32 model_limits_at = 0xECB8; // then alternate-model, file and alternate-file
constexpr qint32 limits_size = 9;          // limits, 9 bytes each
constexpr qint32 crc_at = 0xECFE;
// No limit in the block names an address above this.
constexpr qint32 highest_limit = 0xF7FF;

// Option bytes 2, 3, 8, 10 and 11 at 0xEC30 onward for the families that have five.
constexpr int five_option_bytes[] = {2, 3, 8, 10, 11};

// The byte of two hexadecimal digits of an identification code.
qint64 code_byte(const QString &digits)
{
    // The "&H" prefix makes val read the digits as hexadecimal, so "F0" gives 240.
    return round_half_even(val(QStringLiteral("&H") + digits));
}

// First two and last two digits of a trimmed code; both zero when it is empty.
void put_identification(QByteArray &image, qint32 at, const QString &code)
{
    const QString trimmed = trim_blanks(code);
    // An empty code returns early and leaves both bytes zero; a two-digit code writes the same
    // byte twice.
    if (trimmed.isEmpty())
        return;
    put_byte_if_fits(image, at, code_byte(trimmed.left(2)));
    put_byte_if_fits(image, at + 1, code_byte(trimmed.right(2)));
}

void put_record(QByteArray &image, qint32 at, std::array<qint32, 4> values)
{
    for (int i = 0; i < 4; ++i)
        put_number(image, at + 3 * i, values[i], 3);
}

qint32 page_count(qint32 start, qint32 end, qint32 page_size)
{
    // Halves round to even: 0x1100 bytes over 512-byte pages is 8.5 pages, stored as 8.
    return qint32(round_half_even(double(end - start + 1) / page_size));
}

void put_area(QByteArray &image, qint32 at, qint32 start, qint32 end, qint32 stored_end,
              qint32 page_size)
{
    put_number(image, at, start, 3);
    // The stored end may be capped below end, but the page count always uses the true end.
    put_number(image, at + 3, stored_end, 3);
    put_number(image, at + 6, page_count(start, end, page_size), 2);
}

void put_limits(QByteArray &image, qint32 at, qint32 first, qint32 second, qint32 third)
{
    put_number(image, at, first, 3);
    put_number(image, at + 3, second, 3);
    put_number(image, at + 6, third, 3);
}

qint32 at_most_highest(qint32 address)
{
    return std::min(address, highest_limit);
}

bool has_gap_area(qint16 family)
{
    return family == 3;
}

bool has_ISP_area(qint16 family)
{
    return family >= 2;
}

// The board carries option byte 1 of family 2, and five option bytes of families 3 to 6.
bool has_one_board_option_byte(qint16 family)
{
    return family == 2;
}

bool has_five_board_option_bytes(qint16 family)
{
    return family >= 3 && family <= 6;
}

void put_option_bytes(QByteArray &image, qint16 family, const OptionByteColumn &bytes)
{
    // Every unused option slot stays FF, including all 16 for families other than 2 to 6.
    fill_bytes(image, option_bytes_at, option_bytes_size, 0xFF);
    if (has_one_board_option_byte(family)) {
        put_byte_if_fits(image, option_bytes_at + 1, bytes[1]);
    } else if (has_five_board_option_bytes(family)) {
        // Column entries 2, 3, 8, 10 and 11 go to the consecutive bytes 0xEC30-0xEC34.
        for (int i = 0; i < int(std::size(five_option_bytes)); ++i)
            put_byte_if_fits(image, option_bytes_at + i, bytes[five_option_bytes[i]]);
    }
}

void put_placement(QByteArray &image, const BoardParameters &p)
{
    // A model whose alternate code begins with F0 keeps its relocated block below 0x7C00.
    const bool low_relocation = trim_blanks(p.model.alt_ID).startsWith(QLatin1String("F0"));
    const qint32 relocated_end = (low_relocation ? 0x7C00 : parameter_block) - 1;
    const qint32 P = p.last_program_address;
    // E is P shifted into the lower window and capped below the parameter block. P 0x13FF gives E
    // 0x53FF and a length of 0x13FF; P 0xB000 would reach 0xF000, so E becomes 0xEBFF and the last
    // value 0xABFF.
    const qint32 E = P + lower_window < parameter_block ? P + lower_window : parameter_block - 1;
    put_record(image, placement_records, {lower_window, E, 0, E - lower_window});
    put_record(image, placement_records + placement_record_size, {0, relocated_end, 0, 0});
    // The upper-window record is fixed: image 0x2000-0x3FFF holds program 0xAC00-0xCBFF.
    put_record(image, placement_records + 2 * placement_record_size,
               {upper_window, upper_window + upper_window_size - 1, upper_window_program,
                upper_window_program + upper_window_size - 1});
    put_record(image, placement_records + 3 * placement_record_size, {0, 0, 0, 0});
    put_number(image, last_program_at, P, 3);
    put_number(image, relocated_length_at, 0, 2);
    put_number(image, constant_at, constant_F3, 1);
}

void put_areas(QByteArray &image, const MCU_info &m)
{
    const qint32 size = flash_page_size(m.family);
    put_number(image, page_size_at, size, 2);
    const std::optional<qint32> ceiling = family_ceiling(m.family);
    // Only the program area's stored end is capped at the family ceiling; the gap, ISP and data
    // areas are stored as given.
    const qint32 program_end = ceiling && m.AP_end > *ceiling ? *ceiling : m.AP_end;
    put_area(image, program_area_at, m.AP_start, m.AP_end, program_end, size);
    if (has_gap_area(m.family))
        put_area(image, program_area_at + area_size, m.AP_end + 1, m.ISP_start - 1,
                 m.ISP_start - 1, size);
    if (has_ISP_area(m.family))
        put_area(image, program_area_at + 2 * area_size, m.ISP_start, m.ISP_end, m.ISP_end, size);
    put_area(image, program_area_at + 3 * area_size, m.data_start, m.data_end, m.data_end, size);
}

} // namespace

std::optional<qint32> family_ceiling(qint16 family)
{
    switch (family) {
    case 1: return 0xF800;
    case 2: return 0xF400;
    case 3: return 0x1400;
    case 4: return 0x7000;
    case 6: return 0xF000;
    // Any family not listed, 0 and 5 among them, gets no ceiling and keeps the capacity as
    // reported.
    default: return std::nullopt;
    }
}

qint32 lowered_capacity(qint32 capacity, qint16 family)
{
    const std::optional<qint32> ceiling = family_ceiling(family);
    return ceiling ? std::min(capacity, *ceiling) : capacity;
}


void write_board_parameters(QByteArray &image, const BoardParameters &p)
{
    const MCU_info &m = p.model;
    put_identification(image, identification, m.ID);
    put_identification(image, identification + 2, m.alt_ID);
    put_placement(image, p);
    put_option_bytes(image, m.family, p.option_bytes);
    put_areas(image, m);

    // For family 3 the model's upper program limit is the end of its gap area; other families use
    // AP_end.
    const qint32 X1 = has_gap_area(m.family) ? m.ISP_start - 1 : m.AP_end;
    put_limits(image, model_limits_at, 0, at_most_highest(X1), at_most_highest(m.ISP_end));
    const qint32 F = p.program_end;
    // The file triple starts at F, and its two limits never fall below F, even when the model's
    // areas end lower.
    put_limits(image, model_limits_at + 2 * limits_size, F,
               std::max(F, at_most_highest(m.ISP_start - 1)), std::max(F, at_most_highest(m.ISP_end)));
    // Without a catalogue record for the alternate code, its two triples stay zero.
    if (const std::optional<MCU_info> &a = p.alternate) {
        put_limits(image, model_limits_at + limits_size, 0, at_most_highest(a->AP_end),
                   at_most_highest(a->ISP_end));
        put_limits(image, model_limits_at + 3 * limits_size, F,
                   std::max(F, at_most_highest(a->ISP_start - 1)),
                   std::max(F, at_most_highest(a->ISP_end)));
    }

    // Taken last: any later write into 0xEC00-0xECFD would leave this CRC stale.
    const auto crc = CRC16_table(image, parameter_block, crc_at - parameter_block);
    put_number(image, crc_at, crc[0], 1);
    put_number(image, crc_at + 1, crc[1], 1);
}
