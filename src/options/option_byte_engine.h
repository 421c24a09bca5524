#pragma once
#include "options/option_choices.h"
#include "options/option_keys.h"
#include "records/mcu_info.h"
#include "records/mcu_status.h"
#include "records/option_bytes.h"

#include <QString>

#include <array>

class OptionTable;

// Turns the option panel's choices into the option bytes a download writes, and option bytes
// (computed or reported by the chip) back into one state per option key. Generic over the
// option table: each chosen row's option code sets or clears one bit of one byte, on top of
// a per-family template; families 3, 4 and 6 add the watchdog prescaler field.
class OptionByteEngine {
public:
    // Everything must outlive the engine. The table reads the panel's choices.
    OptionByteEngine(OptionTable &table, const MCU_info &selected_MCU,
                     const MCU_status &chip_status);

    // All 0 until the first computation.
    OptionByteTable OptionBytes{};
    // "1", "0" or "" per key of option_keys: from column 0 of OptionBytes and from the
    // chip's bytes respectively.
    std::array<QString, option_key_count> option_state;
    std::array<QString, option_key_count> chip_option_state;

    // Reads the panel, then computes from its choices.
    void calculate_option_bytes();
    // Computes column 0 of OptionBytes for the selected family from its template and the
    // choices, and decodes it into option_state. Family 5 changes nothing.
    void calculate_option_bytes(const OptionChoices &choices);
    // The panel's choices, also kept as the current values of the family's rows that a
    // project file saves: "True"/"False" for the option rows, the list index of the
    // prescaler box for its row, "" for every other row.
    OptionChoices read_option_controls();
    // Resets OptionBytes to the family's template start values (not for families 1 and 5),
    // then decodes the chip's bytes into chip_option_state.
    void decode_chip_option_bytes();
    void decode_option_bytes();
    // "1" when the bytes select the key's option, "0" when not, "" when the family has no
    // coded row for the key.
    QString get_option_state(const QString &key) const;
    QString get_chip_option_state(const QString &key) const;

private:
    void init_option_bytes(int family);
    QString decoded_state(const QString &key, const qint16 *bytes) const;

    OptionTable &table_;
    const MCU_info &selected_MCU_;
    const MCU_status &chip_status_;
};
