#pragma once
#include "records/mcu_info.h"

#include <QByteArray>

#include <array>
#include <optional>

// The parameter block of the offline board's image (0xEC00-0xECFF): the target model, its
// memory map, where the program lies in the image, its option bytes, closed by a CRC-16.

// Column 0 of the option table's OptionBytes: the computed option bytes 0 to 16.
using OptionByteColumn = std::array<qint16, 17>;

// The highest capacity the board may use for a family; none for families 0 and 5.
std::optional<qint32> family_ceiling(qint16 family);
// The capacity the board reported, lowered to the family's ceiling.
qint32 lowered_capacity(qint32 capacity, qint16 family);

struct BoardParameters {
    MCU_info model;                   // the selected model
    std::optional<MCU_info> alternate; // the catalogue record of model.alt_ID, when it has one
    qint32 last_program_address = 0;  // P: the last program byte the board places
    qint32 program_end = 0;           // F: the program buffer's highest filled address
    OptionByteColumn option_bytes{};
};

// Writes the block, which must be zero but for the serial-number parameters (0xEC80-0xEC93)
// written before, and closes it with the CRC-16 of 0xEC00-0xECFD at 0xECFE (low byte first).
void write_board_parameters(QByteArray &image, const BoardParameters &parameters);
