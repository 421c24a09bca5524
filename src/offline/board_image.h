#pragma once
#include "records/mcu_info.h"
#include "offline/board_parameters.h"
#include "offline/board_serial_numbers.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class McuCatalogue;

// The offline board's 64 KB image, built in one piece from values: the program in its two
// windows, the parameter block, the quantity limit, the serial-number settings and the CRC of
// every 128-byte program block. The program buffer itself is never changed: the image is
// built from a copy with the serial-number field set to FF.

struct BoardImageInput {
    MCU_info selected_MCU;
    QString model_box_text;  // txtDevice: the catalogue's not-found notice quotes it
    QByteArray program;      // AP_file.buffer
    qint32 program_end = 0;  // AP_file.buffer_end
    qint32 capacity = 0;     // what the board reported, in bytes
    BoardSerialNumbers serial_numbers;
    OptionByteColumn option_bytes{};
    QString download_max_text; // txt_download_max
};

enum class BoardImageOutcome {
    built,        // the image is complete
    refused,      // nothing built: the message box, then the stop routine
    serial_range, // the serial numbers would overflow: the message box, then the stop report
};

struct BoardImage {
    BoardImageOutcome outcome = BoardImageOutcome::refused;
    QByteArray image;             // 64 KB; zero when not built
    QByteArray program;           // the program as the image carries it (serial field FF)
    qint32 capacity = 0;          // the reported capacity, lowered to the family's ceiling
    qint32 last_program_address = 0; // P: the program is cut here when the board is too small
    QStringList message_boxes;    // in the order they are shown
    QStringList pane_lines;       // appended to the message pane once the image is built
};

// Why the run cannot start, checked before the board is contacted: the quantity limit, an
// alternate identification missing from the catalogue (its not-found notice), the serial-number
// field. Empty when it can.
QString board_image_refusal(const BoardImageInput &input, const McuCatalogue &catalogue);

// Builds the image once the board reported its capacity. A program reaching the capacity
// is cut there, with a notice that goes on.
BoardImage build_board_image(const BoardImageInput &input, const McuCatalogue &catalogue);

// The CRC-16 of each 128-byte block of program addresses 0-FFFF, low byte first, at 0xF000.
void write_block_CRCs(QByteArray &image, const QByteArray &program);

// Copies program 0-ABFF to image 0x4000 and program AC00-CBFF to image 0x2000, whole.
void place_program(QByteArray &image, const QByteArray &program);
