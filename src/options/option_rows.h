#pragma once
#include "options/option_column.h"

#include <QString>

#include <array>

// One fixed row of the option table as the fill procedures store it, one column at a time.
// The current value and the height are empty in every row and have no field.
struct OptionRowData {
    const char *key;
    const char *control;
    const char *control_class;
    const char *index;
    const char *property;
    const char *initial;
    const char *flags; // visible_idle to enabled_locked, one digit each
    const char *width;
    const char *top;
    const char *left;
    const char *readback;
    const char *code;

    // The text of one column of this row, untrimmed.
    QString column(OptionColumn column) const;
};

extern const std::array<OptionRowData, 21> option_rows_common;
extern const std::array<OptionRowData, 5> option_rows_family0;
extern const std::array<OptionRowData, 45> option_rows_family2;
extern const std::array<OptionRowData, 46> option_rows_family4;
extern const std::array<OptionRowData, 53> option_rows_family6;
