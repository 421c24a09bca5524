#pragma once
#include <QString>
#include <QVector>

#include <array>

// Columns of a catalogue row. Every cell is a text; numbers are decimal digits.
enum McuColumn {
    column_family = 0,
    column_ID = 1,
    column_AP_start = 2,
    column_AP_end = 3,
    column_AP_end_alt = 4,
    column_ISP_start = 5,
    column_ISP_end = 6,
    column_data_start = 7,
    column_data_end = 8,
    column_name = 9,
    column_range_flag = 10,
    column_alt_ID = 11,
    column_ROM_file = 12,
    column_in_tree = 13,
};

inline constexpr int mcu_column_count = 14;
inline constexpr int mcu_row_count = 57;
inline constexpr int mcu_page_count = 8;

using McuRowTexts = std::array<QString, mcu_column_count>;

// The filled rows of one catalogue page (0 to 7), in row order, as the texts of their cells.
// Page 7 has none.
QVector<McuRowTexts> mcu_catalogue_page(int page);
