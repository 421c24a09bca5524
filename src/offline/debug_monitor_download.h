#pragma once
#include "download/stage_outcome.h"
#include "offline/debug_monitor_image.h"
#include "records/ui_state.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <optional>

class DownloadRun;
class FileBuffers;
class MessagePane;
class OperationStop;
class ProgressDisplay;
class Prompter;
class RangeProgrammer;
class SerialLink;
struct DownloadState;
struct FormFlags;
struct MCU_info;

// "Down SoftICE/下载 SoftICE": turns a chip of a model that has a debug-monitor image into a
// software-emulation chip. After the user has confirmed twice it composes the image from the
// two image files in the program buffer and writes it through the boot loader with the
// download's stages: connect and erase, the monitor area, the start of the memory with its
// jump, the closing exchange and a pause while the chip starts the monitor. The program
// buffer keeps the image afterwards, also after a failure.
//
// The click is one operation, ended through the stop routine once anything has begun.
class DebugMonitorDownload {
public:
    // Calls into the window and the debugging assistant, wired by the window; an empty hook
    // is skipped.
    struct Hooks {
        // imgOpen_Click of the debugging assistant: closes its port (index 0).
        std::function<void(qint16 index)> imgOpen_Click;
        // set_ui_state of the window: the running state.
        std::function<void(UiState state)> set_ui_state;
    };
    Hooks hooks;

    // Where the image files are looked for, in order (image_files.h); tests point it at
    // folders of their own.
    QStringList folders;
    // One of the 301 steps of the pause after the closing exchange; tests shorten it.
    int settle_step_ms = 20;

    // Everything must outlive the command. selected_MCU is the model chosen in the window: its
    // ROM_file names the model's image file.
    DebugMonitorDownload(DownloadRun &run, RangeProgrammer &programmer, SerialLink &link,
                         OperationStop &stop, FileBuffers &files, DownloadState &state,
                         const MCU_info &selected_MCU, MessagePane &textMsg,
                         ProgressDisplay &progress, Prompter &prompter, FormFlags &flags);

    void comDownSoft_ICE_Click();

private:
    // The composed image, from the files found; nothing, after the user was told why, when a
    // file is missing or unreadable or the user did not confirm.
    std::optional<QByteArray> prepared_image(QString &model_file_path);
    // The file's head, or nothing after a message box naming what is missing or unreadable.
    std::optional<QByteArray> read_image_file(const QString &name, qint64 count,
                                              QString *found_path = nullptr);
    bool confirmed();
    // Puts the image into the program buffer as loading both files leaves it.
    void put_into_program_buffer(const QByteArray &image, const QString &model_file_path);
    // The program buffer's file and used range: what the programming stage writes.
    void set_program_range(const ProgrammingPass &pass);
    // The connection and both passes; anything but done has been reported.
    StageOutcome write_image();
    // The pause while the chip starts the monitor, shown on the progress bar; a Stop ends it.
    void settle();
    void report_success();

    DownloadRun &run_;
    RangeProgrammer &programmer_;
    SerialLink &link_;
    OperationStop &stop_;
    FileBuffers &files_;
    DownloadState &state_;
    const MCU_info &selected_MCU_;
    MessagePane &textMsg_;
    ProgressDisplay &progress_;
    Prompter &prompter_;
    FormFlags &flags_;
};
