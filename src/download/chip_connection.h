#pragma once
#include "download/download_state.h"
#include "download/stage_outcome.h"
#include "records/mcu_info.h"
#include "records/mcu_status.h"
#include "records/ui_state.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <functional>

class ChipTypeCheck;
class DownloadChoices;
class McuCatalogue;
class McuInfoDisplay;
class MessagePane;
class OperationStop;
class OptionByteEngine;
class SerialLink;
struct FormFlags;
struct StatusFrame;

// The connection to a chip's boot loader: the handshake (sync bytes, status frame, clock,
// identification, type check, rate negotiation and switch), the confirmation of the link, the
// clock and rate report, and the Test Option chip test, which lists what the chip reports and
// writes nothing.
class ChipConnection {
public:
    // Calls into the window and the debugging assistant, wired by the window; an empty hook
    // is skipped.
    struct Hooks {
        // imgOpen_Click of the debugging assistant: closes its port (index 0).
        std::function<void(qint16 index)> imgOpen_Click;
        // set_ui_state of the window: applies an interface state (running, running while
        // locked).
        std::function<void(UiState state)> set_ui_state;
    };
    Hooks hooks;

    // Everything must outlive the connection. selected_MCU is the model chosen in the window,
    // UI_state the window's interface state; choices gives the model box's text; flags the
    // stop request and the operation guard, which marks the Test Option as the operation
    // that runs.
    ChipConnection(SerialLink &link, MCU_status &chip_status, DownloadState &state,
                   McuCatalogue &catalogue, const MCU_info &selected_MCU,
                   OptionByteEngine &options, McuInfoDisplay &display, ChipTypeCheck &type_check,
                   OperationStop &stop, MessagePane &textMsg, const DownloadChoices &choices,
                   FormFlags &flags, const UiState &UI_state);

    // Catches the chip's greeting at 1200 Bd, reads the status frame into chip_status (with
    // the measured clock), identifies the chip and shows its report. A download
    // (ReadChipLock_just false) then checks the type and switches chip and port to the fastest
    // rate both take, which goes to newbaud; a chip test returns with the chip's information
    // known and the port open at 1200 Bd. Anything but done has been reported in the pane
    // (newbaud then unchanged). chip_status starts afresh at every handshake.
    StageOutcome handshake(qint32 &newbaud, bool ReadChipLock_just);

    // Connects: the handshake, five short exchanges, the chip's information when the status
    // frame had no identification, the clock and rate report and the type check. A download
    // connection is done with the port open at the negotiated rate; every other outcome, and
    // every read-only connection, has ended through the stop routine.
    StageOutcome connect_MCU(bool ReadChipLock_just);

    // Appends the measured clock as the revision letter reports it.
    void show_MCU_clock();

    // Test Option: lists the chip's model, firmware version and options, writes nothing, and
    // ends with the port closed and the window idle or locked again.
    void comReadChipLock_Click();

private:
    // The steps of the handshake; each one that does not finish has reported why.
    StageOutcome open_handshake_port();
    StageOutcome sync_with_boot_loader(QByteArray &status_frame);
    void read_status_flags(const StatusFrame &status);
    StageOutcome read_information_for_chip_test();
    // Up to four information reads.
    StageOutcome read_chip_information();
    StageOutcome search_baud(qint32 &baud, qint32 &N, qint16 &double_baud);
    StageOutcome switch_baud(qint32 baud, qint32 N, qint16 double_baud);
    // The reload bytes of a timer count: 65536 - N split into high and low byte; families 3,
    // 4 and 6 send the timer-mode flag as the high byte.
    quint8 reload_H(qint32 N, qint16 double_baud) const;
    static quint8 reload_L(qint32 N);

    // The stop's report, or the lost port's (stopped); three beeps and "Handshake is
    // failed." with the end time when with_time (failed).
    StageOutcome report_stop();
    StageOutcome report_handshake_failed(bool with_time);
    void append(const QString &line);

    SerialLink &link_;
    MCU_status &chip_status_;
    DownloadState &state_;
    McuCatalogue &catalogue_;
    const MCU_info &selected_MCU_;
    OptionByteEngine &options_;
    McuInfoDisplay &display_;
    ChipTypeCheck &type_check_;
    OperationStop &stop_;
    MessagePane &textMsg_;
    const DownloadChoices &choices_;
    FormFlags &flags_;
    const UiState &UI_state_;
};
