#pragma once
#include <array>

class QCheckBox;
class QLineEdit;
class QObject;
class QRadioButton;
class QWidget;
class SerialNumbers;

// The inputs of one side of the page.
struct SerialNumberSide {
    QCheckBox *check_box;
    std::array<QLineEdit *, 4> boxes;         // address, bytes, next value, increment
    std::array<QRadioButton *, 3> systems;    // HEX, BCD, ASCII
};

struct SerialNumberPage {
    SerialNumberSide program;
    SerialNumberSide data;
};

// The page "自动增量" (fraAuto_Increase): its two notes and a frame per side with the check box,
// the boxes for address, byte count, next value and increment, and the three numeral systems.
// The program side (frmAP_FileIncrease) starts with HEX chosen and the box clear; so does the
// data side (frmDtat_FileIncrease), which is hidden from the start and never shown.
SerialNumberPage build_auto_increase_page(QWidget *fraAuto_Increase);

// Connects the changed signals of the page's controls to their handlers. The connections live
// as long as context: it must go before the serial numbers do.
void connect_auto_increase_page(const SerialNumberPage &page, QObject *context,
                                SerialNumbers &serial_numbers);
