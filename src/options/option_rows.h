#pragma once
#include <QString>

#include <array>

// One fixed row of the option table as the fill procedures store it, one column at a time.
// Column 6 (current value) and column 13 (height) are empty in every row and have no field.
struct OptionRowData {
    const char *key;           // column 0
    const char *control;       // 1: control or control array on the main window
    const char *control_class; // 2: descriptive only
    const char *index;         // 3: array index, empty for a single control
    const char *property;      // 4: "Caption", "Value" or "Text"
    const char *initial;       // 5: what the panel layout writes into the property
    const char *flags;         // 7 to 12: visible/enabled when idle, running, locked
    const char *width;         // 14
    const char *top;           // 15
    const char *left;          // 16
    const char *readback;      // 17: the line that reports this choice
    const char *code;          // 18: option code "BBbv"

    // The text of column 0 to 18 of this row, untrimmed.
    QString column(int column) const;
};

extern const std::array<OptionRowData, 21> option_rows_common;
extern const std::array<OptionRowData, 5> option_rows_family0;
extern const std::array<OptionRowData, 45> option_rows_family2;
extern const std::array<OptionRowData, 46> option_rows_family4;
extern const std::array<OptionRowData, 53> option_rows_family6;
