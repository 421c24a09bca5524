#pragma once
#include "records/mcu_info.h"
#include "records/mcu_status.h"

class ChipOptionListing;
class MessagePane;
class ResultLabels;

// What a chip that reported itself is: its model, boot-loader firmware version, revision
// letter and options, as lines in the message pane and in the result labels LabLock of the
// chip-test page. Revisions "C" to "F" have their options listed by the chip-option listing;
// "A" and "B" report only whether they run at double speed.
class McuInfoDisplay {
public:
    // Everything must outlive the display.
    McuInfoDisplay(MCU_status &chip_status, const MCU_info &selected_MCU,
                   ChipOptionListing &listing, MessagePane &textMsg, ResultLabels &LabLock);

    // Appends the report of chip_status to the pane (and the option lines for revisions "C"
    // to "F") and sets double_speed for "A" and "B"; of the arguments only option_byte is read.
    void show_MCU_info(qint16 letter_byte, qint16 option_byte);
    // The labels for revisions other than "C" to "F"; only option_byte is read.
    void show_MCU_options_in_LabLock(qint16 version_byte, qint16 letter_byte,
                                     qint16 option_byte, qint16 fourth);
    // Shows the notes LabLock_0 and _15 and hides LabLock_1 to _12.
    void clear_LabLock();

private:
    MCU_status &chip_status_;
    const MCU_info &selected_MCU_;
    ChipOptionListing &listing_;
    MessagePane &textMsg_;
    ResultLabels &LabLock_;
};
