#pragma once
#include <QtGlobal>

#include <array>

// Option bytes 0 to 15 are the chip's; byte 16 exists on the host only and is never sent (for
// families 3 and 4 it holds the choice whether the empty end of the program area is written
// as 00 or as FF).
inline constexpr int option_byte_count = 17;

// One set of option bytes: as computed from the panel, or as a chip reported them.
using OptionByteColumn = std::array<qint16, option_byte_count>;

// OptionBytes[column][byte]: column 0 the computed byte, 1 the AND template, 2 the OR
// template, 3 unused.
using OptionByteTable = std::array<OptionByteColumn, 4>;
