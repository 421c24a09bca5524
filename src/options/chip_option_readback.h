#pragma once
#include "records/mcu_status.h"

#include <QStringList>

class OptionTable;

// Marks in the option table which options a chip's reported bytes select, for the listing of
// a chip's options: column 6 of each coded row becomes "1" when the chip's bit equals the
// row's value, "0" when not. Family 2 uses plane 2; families 3 and 4 plane 4, where the
// prescaler row also gets the chip's prescaler as its readback text.
class ChipOptionReadback {
public:
    // Both must outlive the readback.
    ChipOptionReadback(OptionTable &table, const MCU_status &chip_status);

    void mark_chip_options_family2();
    void mark_chip_options_family4();

    // The readback texts (trimmed) of the rows first_row..last_row of plane whose mark is a
    // number above 0, in row order: the lines that list the chip's options.
    QStringList marked_readback_texts(int plane, int first_row, int last_row) const;

private:
    void mark_rows(int plane, int row_count);

    OptionTable &table_;
    const MCU_status &chip_status_;
};
