#pragma once
#include "offline/board_timing.h"
#include "records/ui_state.h"
#include "serial/exchange_result.h"

#include <QString>
#include <QStringList>

#include <functional>

class BoardChoices;
class FileBuffers;
class McuCatalogue;
class MessagePane;
class OperationStop;
class OptionByteEngine;
class ProgressDisplay;
class Prompter;
class SerialLink;
struct BoardImage;
struct BoardImageInput;
struct BoardPassPlan;
struct FormFlags;
struct MCU_info;

// What the offline board reported about itself.
struct TJXZ_board_info {
    QString version;       // two hexadecimal digits of the version byte of the second query
    qint32 capacity = 0;   // bytes; the image lowers it to the family's ceiling
    bool extended = false; // the capacity flag: a second pass carries program AC00-F7FF
};

// The offline board run ("下载用户应用程序" on the page "脱机下载"): the board is connected at
// 115200 Bd with CRC-16 frames (sync, link exchanges, version, capacity), its 64 KB image is
// built, and the board is erased and loaded in one or two passes as its version and capacity
// flag ask. Every line goes to the message pane, every end through the stop routine; the
// program buffer is never changed. One operation: no other starts while it runs.
class BoardRun {
public:
    // Calls into the window and the debugging assistant; an empty hook is skipped.
    struct Hooks {
        // imgOpen_Click of the debugging assistant: closes its port (index 0).
        std::function<void(qint16 index)> imgOpen_Click;
        // set_ui_state of the window.
        std::function<void(UiState state)> set_ui_state;
        // Enables or disables the Stop button (comStop_Download).
        std::function<void(bool enabled)> enable_stop;
    };
    Hooks hooks;
    // Every wait on the board; tests shorten it.
    BoardTiming timing;

    // What the last run read: the version of the first query as two hexadecimal digits ("0"
    // when it went unanswered), and the board's record.
    QString board_version;
    TJXZ_board_info board_info;

    // Everything must outlive the run.
    BoardRun(SerialLink &link, OperationStop &stop, FileBuffers &files,
             const MCU_info &selected_MCU, McuCatalogue &catalogue, OptionByteEngine &options,
             const BoardChoices &choices, MessagePane &textMsg, Prompter &prompter,
             ProgressDisplay &progress, FormFlags &flags);

    void comTJXZ_Click();

private:
    void TJXZ_download();
    // The port and the handshake; false when the run cannot go on (reported).
    bool TJXZ_open_port();
    // True when no connection was made.
    bool TJXZ_handshake(int timeout_ms, int param);
    bool TJXZ_read_capacity();
    bool TJXZ_read_version();
    // Erases the board and sends the passes of plan, reporting how it ended.
    void TJXZ_erase_and_download(const BoardImage &image, const BoardPassPlan &plan);
    // Failed flags: true when no try was answered.
    bool TJXZ_erase();
    bool TJXZ_end_download();
    // The six exchanges 80/F1 before the second pass; false when one went unanswered.
    bool link_second_pass();

    // Up to `tries` exchanges of the command until one is answered and taken, or a stop.
    ExchangeResult command(int cmd, int timeout_ms, int param, int tries,
                           const std::function<bool(const ExchangeResult &)> &taken = {});
    // The query 0E or the second 0C, up to four tries; false when it stayed unanswered or
    // was stopped (reported).
    bool query(int cmd, ExchangeResult &reply);
    BoardImageInput image_input() const;
    // "Communication is failure!" with the port closed.
    void report_no_connection();
    // One beep, "Operation is stop.", the stop routine; the lost port's report instead when
    // the line went away.
    void report_stop();
    void append(const QStringList &lines);
    void enable_stop(bool enabled);

    SerialLink &link_;
    OperationStop &stop_;
    FileBuffers &files_;
    const MCU_info &selected_MCU_;
    McuCatalogue &catalogue_;
    OptionByteEngine &options_;
    const BoardChoices &choices_;
    MessagePane &textMsg_;
    Prompter &prompter_;
    ProgressDisplay &progress_;
    FormFlags &flags_;
};
