#pragma once
#include <QtGlobal>

// Where things lie in the offline board's 64 KB image (board addresses), and how the program
// is split over its two windows.
namespace board_image_layout {

constexpr qint32 image_size = 0x10000;

// The upper window holds program bytes AC00..CBFF, the lower window program bytes 0..ABFF.
constexpr qint32 upper_window = 0x2000;
constexpr qint32 upper_window_program = 0xAC00;
constexpr qint32 upper_window_size = 0x2000;
constexpr qint32 lower_window = 0x4000;
constexpr qint32 lower_window_size = 0xAC00;

constexpr qint32 parameter_block = 0xEC00; // 256 bytes, closed by its own CRC
constexpr qint32 parameter_block_size = 0x100;
constexpr qint32 limit_high = 0xED00;       // one bit per 2048 chips
constexpr qint32 serial_flag_area = 0xED40; // 32 bytes of FF with serial numbers
constexpr qint32 serial_flag_area_size = 0x20;
constexpr qint32 limit_low = 0xEE00; // one bit per chip below 2048
constexpr qint32 block_crc_table = 0xF000; // CRC of each 128-byte program block
constexpr qint32 crc_block_size = 128;
constexpr qint32 crc_block_count = 512;
constexpr qint32 serial_area = 0xF400; // 512 bytes of FF with serial numbers
constexpr qint32 serial_area_size = 0x200;

} // namespace board_image_layout
