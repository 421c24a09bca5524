#pragma once

class QObject;
class QWidget;
class SerialNumbers;

// The page "自动增量" (fraAuto_Increase): its two notes and a frame per side with the check box,
// the boxes for address, byte count, next value and increment, and the three numeral systems.
// The program side (frmAP_FileIncrease) starts with HEX chosen and the box clear; so does the
// data side (frmDtat_FileIncrease), which is hidden from the start and never shown.
void build_auto_increase_page(QWidget *fraAuto_Increase);

// Connects the changed signals of the page's controls under root to their handlers. The
// connections live as long as context: it must go before the serial numbers do.
void connect_auto_increase_page(QWidget *root, QObject *context, SerialNumbers &serial_numbers);
