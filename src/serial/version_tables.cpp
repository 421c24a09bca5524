/*
 * Looks up the boot-area size and the header flag by firmware version index. The two get_
 * functions copy a found value into the chip's status and leave the field unchanged for an index
 * outside the table.
 */
#include "serial/version_tables.h"

namespace {

constexpr int table_size = 40;

bool in_table(int version_index)
{
    return version_index >= 0 && version_index < table_size;
}

} // namespace

std::optional<qint16> ISP_size_by_version(int version_index)
{
    if (!in_table(version_index))
        return std::nullopt;
    // Indices 19 to 24 and index 26 give 1024. Every other index in 0..39, including 25, gives
    // 2048.
    if (version_index >= 19 && version_index <= 24)
        return qint16(1024);
    if (version_index == 26)
        return qint16(1024);
    return qint16(2048);
}

std::optional<bool> header_flag_by_version(int version_index)
{
    if (!in_table(version_index))
        return std::nullopt;
    return false; // no boot firmware of these versions sends the header
}

void get_ISP_size_by_version(MCU_status &chip_status)
{
    if (const auto size = ISP_size_by_version(chip_status.firmware_version_index()))
        chip_status.ISP_size = *size;
}

void get_status_flag_by_version(MCU_status &chip_status)
{
    if (const auto header = header_flag_by_version(chip_status.firmware_version_index()))
        chip_status.header_bit = *header;
}
