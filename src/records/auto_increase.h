#pragma once
#include <QString>

// The numeral systems of a serial-number field: the index of the chosen option button.
namespace numeral_system {
constexpr qint16 HEX = 0;   // the value as an unsigned number
constexpr qint16 BCD = 1;   // packed decimal, two digits per byte
constexpr qint16 ASCII = 2; // one digit character per byte
} // namespace numeral_system

// The serial-number settings of one buffer, as its boxes on the page "自动增量" stood when they
// were last read, and where the hex view highlights the field.
struct auto_increase {
    QString name;         // "AP_AUTO_INCREASE" (program side) or "Data_Auto_Increase"
    qint32 address = 0;   // the field's last byte, the least significant one
    qint16 bytes = 0;     // the field's length
    QString next_value;   // decimal text of the value the next write puts into the field
    qint16 increment = 0; // the increment box's value
    bool active = false;  // switched on, and its address passed the check
    qint32 sel_start = 0; // the highlight over the field in the hex view's text
    qint32 sel_length = 0;
    qint16 format = numeral_system::HEX;

    bool is_program() const { return name.toUpper() == QLatin1String("AP_AUTO_INCREASE"); }
};
