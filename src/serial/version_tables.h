#pragma once
#include "records/mcu_status.h"

#include <QtGlobal>

#include <optional>

// What the boot firmware's version tells about chips whose status frame is too short to say
// it themselves, by the firmware version index (version x 10, 0..39).

// The boot-area size; nothing for an index outside 0..39.
std::optional<qint16> ISP_size_by_version(int version_index);
// Whether replies come behind 46 B9; nothing for an index outside 0..39.
std::optional<bool> header_flag_by_version(int version_index);

// For chips whose status frame had no flags byte, from the chip's firmware version (nothing
// changes from version 4.0 on): the boot-area size, and whether replies come behind 46 B9
// (header_bit; the serial link follows it).
void get_ISP_size_by_version(MCU_status &chip_status);
void get_status_flag_by_version(MCU_status &chip_status);
