// The Download click: preparation, the chip's stages in order, and the Re-Download loop.
#include "download/download_run.h"
#include "buffers/file_buffers.h"
#include "buffers/file_selection.h"
#include "buffers/serial_numbers.h"
#include "download/chip_connection.h"
#include "download/countdown_text.h"
#include "download/download_choices.h"
#include "download/download_state.h"
#include "download/operation_stop.h"
#include "download/option_writer.h"
#include "download/range_programmer.h"
#include "platform/beeper.h"
#include "platform/message_pane.h"
#include "platform/operation_guard.h"
#include "platform/progress_display.h"
#include "platform/prompter.h"
#include "platform/time_text.h"
#include "platform/vb_number.h"
#include "records/form_flags.h"
#include "records/mcu_family.h"
#include "records/mcu_info.h"
#include "records/mcu_status.h"
#include "serial/serial_link.h"

namespace {

const QString CRLF = QStringLiteral("\r\n");

} // namespace

DownloadRun::DownloadRun(SerialLink &link, DownloadState &state, const MCU_status &chip_status,
                         const MCU_info &selected_MCU, ChipConnection &connection,
                         RangeProgrammer &programmer, OptionWriter &writer, OperationStop &stop,
                         FileBuffers &files, FileSelection &file_selection,
                         SerialNumbers &serials, MessagePane &textMsg, DownloadChoices &choices,
                         ProgressDisplay &progress, Prompter &prompter, Beeper &beeper,
                         SettingsStore &settings, FormFlags &flags, const UiState &UI_state)
    : link_(link), state_(state), chip_status_(chip_status), selected_MCU_(selected_MCU),
      connection_(connection), programmer_(programmer), writer_(writer), stop_(stop),
      files_(files), file_selection_(file_selection), serials_(serials), textMsg_(textMsg),
      choices_(choices), progress_(progress), prompter_(prompter), beeper_(beeper),
      settings_(settings), flags_(flags), UI_state_(UI_state)
{
}

void DownloadRun::comDownload_Click(qint16 Index)
{
    bool reopen = false;
    {
        OperationScope operation(flags_.operation);
        if (!operation.began())
            return; // another operation drives the port
        reopen = download_in_operation(Index);
    }
    after_download(reopen);
}

void DownloadRun::after_download(bool reopen)
{
    // The run has returned, so the window is idle again when the assistant's port reopens.
    if (reopen && hooks.imgNotOpen_Click)
        hooks.imgNotOpen_Click(0);
}

bool DownloadRun::download_in_operation(qint16 Index)
{
    if (!prepare_download())
        return false;
    bool warned = false;
    for (;;) {
        bool stepped = false;
        if (download_chip(warned, stepped) != StageOutcome::done) {
            stop_.comStop_Download_Click();
            return false;
        }
        if (Index == 0) {
            stop_.comStop_Download_Click();
            return choices_.reopen_assistant_port();
        }
        // The buffer still holds the number this chip got: the next chip must not get it too.
        if (!stepped) {
            stop_.comStop_Download_Click();
            return false;
        }
        if (!count_down()) {
            report_stop();
            stop_.comStop_Download_Click();
            return false;
        }
        textMsg_.clear();
    }
}

bool DownloadRun::prepare_download()
{
    if (hooks.imgOpen_Click)
        hooks.imgOpen_Click(0);
    link_.close_COM_port();
    if (!files_.file_loaded) {
        prompter_.inform(QStringLiteral("    Please open file./请打开文件。    "));
        return false;
    }
    // A file that no longer loads must not be downloaded from what the buffer held before;
    // the loader has said why.
    if (choices_.reload_file() && !file_selection_.reload_program_file())
        return false;
    if (!serials_.AP_auto_increase.active)
        serials_.cheAuto_Increase_Click();
    if (!serials_.data_auto_increase.active)
        serials_.cheData_Auto_Increase_Click();
    const std::optional<UiState> running = state_at_run_start(UI_state_);
    if (running && hooks.set_ui_state)
        hooks.set_ui_state(*running);
    state_.packet_size = 128;
    programmer_.clear_download_range();
    return true;
}

StageOutcome DownloadRun::download_chip(bool &warned, bool &stepped)
{
    stepped = false;
    bool erased = false;
    if (const StageOutcome ready = connect_and_erase(warned, erased); ready != StageOutcome::done)
        return ready;
    if (const StageOutcome programmed = programmer_.program_flash();
        programmed != StageOutcome::done)
        return programmed;

    link_.delay_ms(link_.rate_switch_due() ? 100 : 1000);
    progress_.hide_progress_bar();
    // A Stop or a lost line in that pause ends the chip here, before its options and its
    // closing commands: neither went out, so it is no success.
    if (link_.report_stop_if_raised())
        return StageOutcome::stopped;

    if (has_options(selected_MCU_.family)) {
        if (const StageOutcome written = writer_.write_options(); written != StageOutcome::done)
            return written;
    }
    if (const StageOutcome finished = finish_chip(); finished != StageOutcome::done)
        return finished;

    report_success(erased);
    count_success();
    stepped = step_serial_numbers();
    return StageOutcome::done;
}

StageOutcome DownloadRun::connect_and_erase(bool &warned, bool &erased)
{
    erased = false;
    textMsg_.clear();
    if (const StageOutcome connected = connection_.connect_MCU(false);
        connected != StageOutcome::done)
        return connected;

    // Every chip gets a plan of its own, since its firmware decides what it accepts; the
    // warning about a file too long for it is given once per click.
    if (programmer_.set_download_range() && !warned) {
        warned = true;
        link_.beep_times(2);
        textMsg_.set_text(textMsg_.text() + CRLF + CRLF
                          + QStringLiteral("程序文件超出此 MCU 固件下载范围, 超出部分不下载。 ")
                          + CRLF);
        textMsg_.scroll_to_end();
    }
    // Nothing to write is a failure before anything is erased.
    if (!programmer_.check_program_range())
        return StageOutcome::failed;
    return erase_if_needed(erased);
}

StageOutcome DownloadRun::finish_chip()
{
    link_.finish_download();
    return link_.report_stop_if_raised() ? StageOutcome::stopped : StageOutcome::done;
}

StageOutcome DownloadRun::erase_if_needed(bool &erased)
{
    erased = val(chip_status_.firmware_version) > 0.2;
    if (!erased)
        return StageOutcome::done; // the oldest firmware writes over what the flash holds
    const ExchangeResult erase = link_.erase_application_flash(programmer_.download_range(),
                                                               choices_.model_text());
    if (erase.outcome == ExchangeOutcome::stopped) {
        report_stop();
        stop_.comStop_Download_Click();
        return StageOutcome::stopped;
    }
    if (!erase.answered()) {
        link_.beep_times(3);
        append(QStringLiteral("Erase application is failed. / 擦除失败 (End: ") + now_text()
               + QLatin1Char(')'));
        append(QStringLiteral("Try to use the lower baud. / 请尝试用稍低的波特率下载。"));
        return StageOutcome::failed;
    }
    return StageOutcome::done;
}

bool DownloadRun::count_down()
{
    link_.discard_queues();
    link_.close_COM_port();
    const QString saved = textMsg_.text();
    qint16 seconds = 0;
    assign_rounded(val(choices_.re_download_pause()), seconds);
    // Stop ends the pause at once: the window is idle again, and no chip may be started on.
    for (qint16 n = seconds; n >= 1 && !flags_.stop_download; --n) {
        textMsg_.set_text(countdown_text(saved, QString::number(n)));
        textMsg_.scroll_to_end();
        link_.pause_unless_stopped(1000);
    }
    return !flags_.stop_download;
}
