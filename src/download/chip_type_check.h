#pragma once
#include "download/download_state.h"
#include "records/mcu_info.h"
#include "records/mcu_status.h"

class DownloadChoices;
class FileBuffers;
class McuCatalogue;
class MessagePane;
class Prompter;
class SerialLink;

// Makes sure the chip on the line is the model selected in the window before anything is
// written. The chip's revision letter decides what is compared: the page size, the family,
// the identification, the alternate identification or the model name.
class ChipTypeCheck {
public:
    // Everything must outlive the check. The catalogue gives the page size of the model it
    // looked up last; buffers.file_loaded is cleared on a mismatch; the link sounds the beeps;
    // choices gives the model box's text.
    ChipTypeCheck(const MCU_status &chip_status, const MCU_info &selected_MCU,
                  const McuCatalogue &catalogue, const DownloadState &state, FileBuffers &buffers,
                  SerialLink &link, MessagePane &textMsg, const DownloadChoices &choices,
                  Prompter &prompter);

    // True when the connected chip matches the selected model. On a mismatch: three beeps,
    // the pane line, file_loaded cleared (the model and the file have to be chosen again)
    // and the message box; false.
    bool check_MCU_type();
    // The mismatch's report and consequence alone, for a road that compares the chip itself
    // (the ISP-DEMO download).
    void report_wrong_type();

private:
    bool chip_matches() const;

    const MCU_status &chip_status_;
    const MCU_info &selected_MCU_;
    const McuCatalogue &catalogue_;
    const DownloadState &state_;
    FileBuffers &buffers_;
    SerialLink &link_;
    MessagePane &textMsg_;
    const DownloadChoices &choices_;
    Prompter &prompter_;
};
