/*
 * Carries out the "Down SoftICE" command. It claims the operation, closes the debugging
 * assistant's port, reads both image files, asks two questions and composes the image. The image
 * is loaded into the AP_file program buffer, then the chip is connected and erased. Each pass of
 * debug_monitor_passes is programmed by narrowing AP_file's range, and then finish_chip closes the
 * exchange. Once the image is in the buffer, every outcome ends through comStop_Download_Click,
 * and the range is put back to the whole image first.
 */
#include "offline/debug_monitor_download.h"
#include "buffers/file_buffers.h"
#include "buffers/file_problem.h"
#include "download/download_run.h"
#include "download/download_state.h"
#include "download/operation_stop.h"
#include "download/range_programmer.h"
#include "offline/image_files.h"
#include "platform/message_pane.h"
#include "platform/operation_guard.h"
#include "platform/progress_display.h"
#include "platform/prompter.h"
#include "platform/trim_blanks.h"
#include "records/form_flags.h"
#include "records/mcu_info.h"
#include "serial/serial_link.h"

#include <QDir>

namespace {

const QString CRLF = QStringLiteral("\r\n");

// The closing pause: steps of settle_step_ms, the bar counting them.
constexpr int settle_steps = 300;

// What the program buffer holds once the image is in it.
constexpr ProgrammingPass whole_image{0, debug_monitor_image_size - 1};

} // namespace

DebugMonitorDownload::DebugMonitorDownload(DownloadRun &run, RangeProgrammer &programmer,
                                           SerialLink &link, OperationStop &stop,
                                           FileBuffers &files, DownloadState &state,
                                           const MCU_info &selected_MCU, MessagePane &textMsg,
                                           ProgressDisplay &progress, Prompter &prompter,
                                           FormFlags &flags)
    : folders(image_file_folders()), run_(run), programmer_(programmer), link_(link), stop_(stop),
      files_(files), state_(state), selected_MCU_(selected_MCU), textMsg_(textMsg),
      progress_(progress), prompter_(prompter), flags_(flags)
{
}

void DebugMonitorDownload::comDownSoft_ICE_Click()
{
    OperationScope operation(flags_.operation);
    if (!operation.began())
        return; // another operation drives the port
    // The port is closed before the files are read and the questions asked, so it is closed even
    // when the command goes no further.
    if (hooks.imgOpen_Click)
        hooks.imgOpen_Click(0);
    QString model_file_path;
    const std::optional<QByteArray> image = prepared_image(model_file_path);
    if (!image)
        return; // nothing has changed
    put_into_program_buffer(*image, model_file_path);
    if (hooks.set_ui_state)
        hooks.set_ui_state(UiState::running);
    const StageOutcome written = write_image();
    // The passes leave the range of the last one; the buffer holds the whole image.
    set_program_range(whole_image);
    if (written == StageOutcome::done) {
        settle();
        report_success();
    }
    // This is reached for done, failed and stopped alike. Only the early returns above skip it.
    stop_.comStop_Download_Click();
}

// The monitor file is read before the model file. A missing file is reported before any question,
// and the questions come only after both files have been read.
std::optional<QByteArray> DebugMonitorDownload::prepared_image(QString &model_file_path)
{
    // Both files are read before the questions, so that nothing changes when one cannot be.
    const std::optional<QByteArray> monitor =
        read_image_file(QString::fromLatin1(monitor_file_name), monitor_file_bytes);
    if (!monitor)
        return std::nullopt;
    // The selected model's file: the button speaks of the model the user chose.
    const QString ROM_file = trim_blanks(selected_MCU_.ROM_file);
    const std::optional<QByteArray> model =
        read_image_file(ROM_file, model_file_bytes, &model_file_path);
    if (!model || !confirmed())
        return std::nullopt;
    return compose_debug_monitor_image(*monitor, *model, ROM_file);
}

std::optional<QByteArray> DebugMonitorDownload::read_image_file(const QString &name, qint64 count,
                                                                QString *found_path)
{
    const FileLookup lookup = find_file_in_folders(folders, name);
    // An empty path means no folder held the file. The message names what was looked for.
    if (lookup.path.isEmpty()) {
        prompter_.inform(file_not_found_message(lookup, name));
        return std::nullopt;
    }
    QString reason;
    const std::optional<QByteArray> head = read_file_head(lookup.path, count, &reason);
    if (!head) {
        prompter_.inform(file_problem_text(QStringLiteral("Can not read the file./无法读取文件。"),
                                           QDir::toNativeSeparators(lookup.path), reason));
        return std::nullopt;
    }
    // found_path is filled only on success, so model_file_path stays empty on any failure.
    if (found_path)
        *found_path = lookup.path;
    return head;
}

bool DebugMonitorDownload::confirmed()
{
    // Both questions default to No. Any answer other than Yes stops the command, and the second
    // question is asked only after a Yes to the first (&&).
    const auto yes = [this](const QString &text) {
        return prompter_.ask(text, PromptButtons::YesNo, PromptAnswer::No) == PromptAnswer::Yes;
    };
    return yes(QStringLiteral("Write SoftICE program, the DownLoad Code will be erased!") + CRLF
               + QStringLiteral(" Chinese: 烧录 SoftICE 程序, 将会删除下载引导码。") + CRLF + CRLF
               + QStringLiteral("          Continue?/ 继续吗?  (Y/N)"))
        && yes(QStringLiteral("Please check MCU type / 请确认 MCU 型号是否正确") + CRLF + CRLF
               + QStringLiteral("        Continue?/ 继续吗?  (Y/N)"));
}

void DebugMonitorDownload::put_into_program_buffer(const QByteArray &image,
                                                   const QString &model_file_path)
{
    file_buffer &AP_file = files_.AP_file;
    // Everything beyond the image in the buffer is left as the clear with '\0' made it.
    files_.clear_file_buffer('\0', AP_file);
    AP_file.buffer.replace(0, image.size(), image);
    AP_file.loaded = true;
    AP_file.holds_file_data = true;
    files_.file_loaded = true;
    files_.file_path = model_file_path;
    set_program_range(whole_image);
    if (files_.hooks.set_buffer_scroll)
        files_.hooks.set_buffer_scroll(AP_file);
}

void DebugMonitorDownload::set_program_range(const ProgrammingPass &pass)
{
    file_buffer &AP_file = files_.AP_file;
    // The file range and the buffer range are both set to the pass, since what the programming
    // stage writes is the program buffer's file and used range.
    AP_file.file_start = AP_file.buffer_start = pass.start;
    AP_file.file_end = AP_file.buffer_end = pass.end;
}

StageOutcome DebugMonitorDownload::write_image()
{
    // Frames of 128 bytes are used for this run.
    state_.packet_size = 128;
    programmer_.clear_download_range();
    // The image is not the user's file: no warning about a file too long for the chip.
    bool warned = true;
    bool erased = false;
    // When connect_and_erase does not return done, its outcome is passed on before any pass is
    // attempted.
    if (const StageOutcome ready = run_.connect_and_erase(warned, erased);
        ready != StageOutcome::done)
        return ready;
    for (const ProgrammingPass &pass : debug_monitor_passes) {
        textMsg_.clear();
        // The bar is hidden between passes but not before the first one.
        if (&pass != &debug_monitor_passes.front())
            progress_.hide_progress_bar();
        set_program_range(pass);
        // The first pass that fails ends the write. finish_chip runs only after every pass is
        // done.
        if (const StageOutcome programmed = programmer_.program_flash();
            programmed != StageOutcome::done)
            return programmed;
    }
    textMsg_.clear();
    progress_.hide_progress_bar();
    return run_.finish_chip();
}

void DebugMonitorDownload::settle()
{
    progress_.set_scale(0, settle_steps);
    progress_.set_value(0);
    progress_.show_progress_bar();
    // The chip starts the monitor meanwhile. It is complete already, so a Stop only ends the
    // wait: the run ends as it would at the end of the pause.
    for (int step = 0; step <= settle_steps && !flags_.stop_download; ++step) {
        link_.delay_ms(settle_step_ms);
        progress_.set_value(step);
    }
    progress_.hide_progress_bar();
}

void DebugMonitorDownload::report_success()
{
    textMsg_.set_text(CRLF + QStringLiteral("Download Soft_ICE is succeed /下载 Soft_ICE 成功"));
    textMsg_.scroll_to_end();
    prompter_.inform(QStringLiteral("Download Soft_ICE is succeed.") + CRLF
                     + QStringLiteral("Chinese:下载 Soft_ICE 成功。"));
}
