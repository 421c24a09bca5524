#pragma once
#include "download/stage_outcome.h"
#include "records/ui_state.h"

#include <QString>
#include <QtGlobal>

#include <functional>

class AuxiliaryChoices;
class Beeper;
class ChipTypeCheck;
class DownloadChoices;
class FileBuffers;
class McuInfoDisplay;
class MessagePane;
class OperationStop;
class ProgressDisplay;
class Prompter;
class RangeProgrammer;
class SerialLink;
class SerialNumberControls;
class SerialNumbers;
struct DownloadState;
struct FormFlags;
struct MCU_info;
struct MCU_status;

// The ISP-DEMO download (page "ISP DEMO"): writes the program buffer into a chip whose running
// application holds an ISP demonstration program, a small resident loader that answers the
// frames 5A A5 ... 16. Optionally after the user-code bytes, each chip is connected (B0 until
// answered, then three B0 exchanges), identified (B5: model code and option byte, checked
// against the selected model), erased (B2) and programmed in B3/B4 data frames with their
// acknowledged sums, then told B1 twice; the report, the beep and the serial number follow.
// Once, or chip after chip with the countdown between them until a Stop.
//
// The whole run is one operation. Both Stop buttons end it at the wait in progress: the
// ISP-DEMO one and the ordinary one, which also closes the port.
class DemoDownload {
public:
    // Calls into the window and the debugging assistant, wired by the window; an empty hook
    // is skipped.
    struct Hooks {
        // imgOpen_Click of the debugging assistant: closes its port (index 0).
        std::function<void(qint16 index)> imgOpen_Click;
        // set_ui_state of the window: running, or running while locked, and back.
        std::function<void(UiState state)> set_ui_state;
        // Redraws hex view Index (0 program) after a serial number was written.
        std::function<void(qint16 Index)> vscFile_Change;
    };
    Hooks hooks;

    // Everything must outlive the run. choices gives the success beep and the pause between
    // chips, auxiliary the page's own choices, serial_boxes whether the serial number is
    // ticked; flags the stop requests and the operation guard; UI_state the window's state.
    DemoDownload(SerialLink &link, OperationStop &stop, RangeProgrammer &programmer,
                 ChipTypeCheck &type_check, DownloadState &state, MCU_status &chip_status,
                 const MCU_info &selected_MCU, McuInfoDisplay &display, FileBuffers &files,
                 SerialNumbers &serials, const SerialNumberControls &serial_boxes,
                 const AuxiliaryChoices &auxiliary, const DownloadChoices &choices,
                 MessagePane &textMsg, ProgressDisplay &progress, Prompter &prompter,
                 Beeper &beeper, FormFlags &flags, const UiState &UI_state);

    void com_Demo_DownLoad_Click() { demo_download(false); }
    void com_Demo_Re_DownLoad_Click() { demo_download(true); }
    // Raises both stop requests, leaves the ISP-DEMO receive mode and returns the window from
    // the running state at once; the run winds down from the wait it is in.
    void com_Demo_Stop_Click();

    void demo_download(bool repeat);

    // The steps of a chip; anything but done has been reported (a stop by the run).
    StageOutcome demo_handshake();
    StageOutcome demo_read_MCU_info();
    StageOutcome demo_erase_AP();

private:
    // The user-code bytes at their own settings, once per run.
    StageOutcome send_user_code();
    // Opens the port afresh at settings; failed or stopped once that ending is reported.
    StageOutcome open_port(const QString &settings);
    // One chip, from the connection to its serial number. Done: the chip is good; stepped
    // false when its serial number could not be stepped (reported by the serial numbers).
    StageOutcome download_chip(bool &stepped);
    void report_success();
    bool step_serial_number();
    // The pause between chips; false when a stop came during it.
    bool count_down();
    // Beeps and reports a step whose three tries went unanswered.
    void report_failure(const QString &line);
    void append(const QString &line);

    SerialLink &link_;
    OperationStop &stop_;
    RangeProgrammer &programmer_;
    ChipTypeCheck &type_check_;
    DownloadState &state_;
    MCU_status &chip_status_;
    const MCU_info &selected_MCU_;
    McuInfoDisplay &display_;
    FileBuffers &files_;
    SerialNumbers &serials_;
    const SerialNumberControls &serial_boxes_;
    const AuxiliaryChoices &auxiliary_;
    const DownloadChoices &choices_;
    MessagePane &textMsg_;
    ProgressDisplay &progress_;
    Prompter &prompter_;
    Beeper &beeper_;
    FormFlags &flags_;
    const UiState &UI_state_;
};
