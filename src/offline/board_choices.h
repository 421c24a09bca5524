#pragma once
#include "offline/board_serial_numbers.h"

#include <QString>

// What the offline board run reads of the window: the page's quantity limit, the model box
// and the program side of the serial-number page, read when asked.
class BoardChoices {
public:
    virtual ~BoardChoices() = default;
    virtual QString download_max_text() const = 0; // txt_download_max
    virtual QString model_box_text() const = 0;    // txtDevice
    virtual BoardSerialNumbers serial_numbers() const = 0;
};
