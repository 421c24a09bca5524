#pragma once
#include <QString>

#include <array>
#include <optional>

// Single-bit masks of an option byte, by bit number: 2^b and 255 - 2^b.
constexpr std::array<qint16, 8> BitSetMask = {1, 2, 4, 8, 16, 32, 64, 128};
constexpr std::array<qint16, 8> BitClearMask = {254, 253, 251, 247, 239, 223, 191, 127};

// An option code "BBbv": option byte BB (0..16), bit b (0..7) and the value the bit takes
// when the row's option is chosen (digit 0 for 0, any other digit for 1).
struct option_code {
    int byte = 0;
    int bit = 0;
    bool value = false;

    // Empty for an empty code, and for a text that is not four digits naming a byte 0..16,
    // so that a malformed code never reaches outside the option bytes.
    static std::optional<option_code> parse(const QString &text);

    // True when option_byte selects this code's option: its bit equals the code's value.
    bool selected_by(qint16 option_byte) const;
    // option_byte with the code's bit set to the code's value.
    qint16 applied_to(qint16 option_byte) const;
};
