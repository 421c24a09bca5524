#pragma once
#include "download/stage_outcome.h"
#include "records/ui_state.h"

#include <QString>
#include <QtGlobal>

#include <functional>

class Beeper;
class ChipConnection;
class DownloadChoices;
class FileBuffers;
class FileSelection;
class MessagePane;
class OperationStop;
class OptionWriter;
class ProgressDisplay;
class Prompter;
class RangeProgrammer;
class SerialLink;
class SerialNumbers;
class SettingsStore;
struct DownloadState;
struct FormFlags;
struct MCU_info;
struct MCU_status;
struct auto_increase;

// The Download ("Download/下载", index 0) and Re-Download ("Re-Download/重复下载", index 1)
// buttons: the preparation once per click, then the download of a chip - connection, range
// plan, erase, programming, option write, closing exchange - with its report, the success
// counter, the beep and the serial numbers. Index 0 ends there; index 1 counts down and
// downloads the next chip until Stop. Every run ends through the stop routine.
//
// The whole click, the Re-Download loop included, is one operation: while it runs no other
// operation begins, and a click that comes while another operation runs is ignored.
class DownloadRun {
public:
    // Calls into the window and the debugging assistant, wired by the window; an empty hook
    // is skipped.
    struct Hooks {
        // imgOpen_Click of the debugging assistant: closes its port (index 0).
        std::function<void(qint16 index)> imgOpen_Click;
        // imgNotOpen_Click of the debugging assistant: reopens its port (index 0).
        std::function<void(qint16 index)> imgNotOpen_Click;
        // set_ui_state of the window: running, or running while locked.
        std::function<void(UiState state)> set_ui_state;
        // Redraws hex view Index (0 program, 1 data) after a serial number was written.
        std::function<void(qint16 Index)> vscFile_Change;
    };
    Hooks hooks;

    // Everything must outlive the run. selected_MCU is the model chosen in the window,
    // UI_state the window's interface state; choices gives the user's options, read when used,
    // and the success counter; flags the stop request and the operation guard.
    DownloadRun(SerialLink &link, DownloadState &state, const MCU_status &chip_status,
                const MCU_info &selected_MCU, ChipConnection &connection,
                RangeProgrammer &programmer, OptionWriter &writer, OperationStop &stop,
                FileBuffers &files, FileSelection &file_selection, SerialNumbers &serials,
                MessagePane &textMsg, DownloadChoices &choices, ProgressDisplay &progress,
                Prompter &prompter, Beeper &beeper, SettingsStore &settings, FormFlags &flags,
                const UiState &UI_state);

    void comDownload_Click(qint16 Index);
    // The click's work for a caller that runs it inside an operation of its own (the user-code
    // command sends its bytes and then downloads, all one operation): true when the debugging
    // assistant's port is to be reopened once that operation has ended (after_download).
    bool download_in_operation(qint16 Index);
    // Reopens the debugging assistant's port when reopen; called after the operation ended.
    void after_download(bool reopen);

    // The stage before programming: the pane cleared, the connection, the range plan for the
    // chip on the line (with the warning about a file too long for it, once while warned is
    // false) and the erase when its firmware calls for it (erased tells whether it ran).
    // Done when programming may follow. The caller ends its operation itself on any other
    // outcome; a failed connection has run the stop routine already.
    StageOutcome connect_and_erase(bool &warned, bool &erased);
    // The chip's closing commands (finish_download), which close the port. Stopped, and
    // reported, when a Stop or a lost line came before they had all gone out: the chip may
    // not have taken them, so it is no success.
    StageOutcome finish_chip();

    // The Clear button of the success counter: asks before clearing a count above 0, and
    // saves the count either way.
    void comClear_OK_Count_Click();

private:
    // Steps before the first chip; false ends the click (no file, or its reload failed).
    bool prepare_download();
    // One chip from connection to serial numbers; anything but done has been reported.
    // warned: the too-long warning was given in this click. stepped: false when the good
    // chip's next serial number could not be written (reported).
    StageOutcome download_chip(bool &warned, bool &stepped);
    // The erase, when the chip's firmware calls for it; erased tells whether it ran. A stop
    // runs the stop routine; a stop and a failure are reported.
    StageOutcome erase_if_needed(bool &erased);
    // The pause between Re-Download chips; false when Stop was pressed during it.
    bool count_down();

    void report_success(bool erased);
    void count_success();
    // False when a stepped serial number could not be written: the buffer still holds the
    // number the last chip got, so no further chip may be downloaded from it.
    bool step_serial_numbers();
    bool step_serial_number(auto_increase &record, qint16 view);
    void report_stop();
    void append(const QString &line);
    // The counter box's text, trimmed, saved under "Settings"/"Write_OK_Count".
    void save_count();

    SerialLink &link_;
    DownloadState &state_;
    const MCU_status &chip_status_;
    const MCU_info &selected_MCU_;
    ChipConnection &connection_;
    RangeProgrammer &programmer_;
    OptionWriter &writer_;
    OperationStop &stop_;
    FileBuffers &files_;
    FileSelection &file_selection_;
    SerialNumbers &serials_;
    MessagePane &textMsg_;
    DownloadChoices &choices_;
    ProgressDisplay &progress_;
    Prompter &prompter_;
    Beeper &beeper_;
    SettingsStore &settings_;
    FormFlags &flags_;
    const UiState &UI_state_;
};
