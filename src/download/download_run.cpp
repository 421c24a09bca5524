// The Download click: preparation, the chip's stages in order, and the Re-Download loop.
#include "download/download_run.h"
#include "buffers/file_buffers.h"
#include "buffers/file_selection.h"
#include "buffers/serial_numbers.h"
#include "download/chip_connection.h"
#include "download/download_state.h"
#include "download/operation_stop.h"
#include "download/option_writer.h"
#include "download/range_programmer.h"
#include "platform/beeper.h"
#include "platform/control_access.h"
#include "platform/message_pane.h"
#include "platform/operation_guard.h"
#include "platform/prompter.h"
#include "platform/time_text.h"
#include "platform/vb_number.h"
#include "records/mcu_family.h"
#include "records/mcu_info.h"
#include "records/mcu_status.h"
#include "serial/serial_link.h"
#include "serial/wait.h"

namespace {

const QString CRLF = QStringLiteral("\r\n");

} // namespace

DownloadRun::DownloadRun(SerialLink &link, DownloadState &state, const MCU_status &chip_status,
                         const MCU_info &selected_MCU, ChipConnection &connection,
                         RangeProgrammer &programmer, OptionWriter &writer, OperationStop &stop,
                         FileBuffers &files, FileSelection &file_selection,
                         SerialNumbers &serials, MessagePane &textMsg, ControlAccess &controls,
                         Prompter &prompter, Beeper &beeper, SettingsStore &settings,
                         OperationGuard &guard, const UiState &UI_state)
    : link_(link), state_(state), chip_status_(chip_status), selected_MCU_(selected_MCU),
      connection_(connection), programmer_(programmer), writer_(writer), stop_(stop),
      files_(files), file_selection_(file_selection), serials_(serials), textMsg_(textMsg),
      controls_(controls), prompter_(prompter), beeper_(beeper), settings_(settings),
      guard_(guard), UI_state_(UI_state)
{
}

void DownloadRun::comDownload_Click(qint16 Index)
{
    OperationScope operation(guard_);
    if (!operation.began())
        return; // another operation drives the port
    if (!prepare_download())
        return;
    bool warned = false;
    for (;;) {
        bool stepped = false;
        if (!download_chip(warned, stepped)) {
            stop_.comStop_Download_Click();
            return;
        }
        if (Index == 0) {
            stop_.comStop_Download_Click();
            if (control_ticked(QStringLiteral("che_AutoOpenPort")) && hooks.imgNotOpen_Click)
                hooks.imgNotOpen_Click(0);
            return;
        }
        // The buffer still holds the number this chip got: the next chip must not get it too.
        if (!stepped) {
            stop_.comStop_Download_Click();
            return;
        }
        if (!count_down()) {
            report_stop();
            stop_.comStop_Download_Click();
            return;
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
    if (control_ticked(QStringLiteral("cekReloadFile")) && !file_selection_.reload_program_file())
        return false;
    if (!serials_.AP_auto_increase.active)
        serials_.cheAuto_Increase_Click();
    if (!serials_.data_auto_increase.active)
        serials_.cheData_Auto_Increase_Click();
    const std::optional<UiState> running = state_at_run_start(UI_state_);
    if (running && hooks.set_ui_state)
        hooks.set_ui_state(*running);
    state_.packet_size = 128;
    link_.stop_download = false;
    programmer_.clear_download_range();
    return true;
}

bool DownloadRun::download_chip(bool &warned, bool &stepped)
{
    stepped = false;
    link_.header_sync = false;
    textMsg_.clear();
    state_.connected_OK = false;
    connection_.connect_MCU(false);
    if (!state_.connected_OK)
        return false;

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
        return false;

    bool erased = false;
    if (!erase_if_needed(erased))
        return false;

    state_.program_OK = false;
    programmer_.program_flash();
    if (!state_.program_OK)
        return false;

    const bool at_handshake_rate =
            control_text(QStringLiteral("cobBaudMax")).left(4) == link_.handshake_baud;
    link_.delay_ms(at_handshake_rate ? 1000 : 100);
    link_.show_progress_bar(QStringLiteral("HIDE"));

    if (has_options(selected_MCU_.family)) {
        link_.MCU_info_OK = false;
        writer_.write_options();
        if (!link_.reply_OK)
            return false;
    }
    link_.finish_download();

    report_success(erased);
    count_success();
    stepped = step_serial_numbers();
    return true;
}

bool DownloadRun::connect_and_erase()
{
    textMsg_.clear();
    state_.connected_OK = false;
    connection_.connect_MCU(false);
    if (!state_.connected_OK)
        return false;
    bool erased = false;
    return erase_if_needed(erased);
}

bool DownloadRun::erase_if_needed(bool &erased)
{
    erased = val(chip_status_.firmware_version) > 0.2;
    if (!erased)
        return true; // the oldest firmware writes over what the flash holds
    link_.erase_application_flash();
    if (link_.stop_download) {
        report_stop();
        stop_.comStop_Download_Click();
        return false;
    }
    if (!link_.reply_OK) {
        link_.beep_times(3);
        append(QStringLiteral("Erase application is failed. / 擦除失败 (End: ") + now_text()
               + QLatin1Char(')'));
        append(QStringLiteral("Try to use the lower baud. / 请尝试用稍低的波特率下载。"));
        return false;
    }
    return true;
}

bool DownloadRun::count_down()
{
    link_.MSComm1.discard_input();
    link_.MSComm1.discard_output();
    link_.close_COM_port();
    const QString saved = textMsg_.text();
    qint16 seconds = 0;
    assign_rounded(val(control_text(QStringLiteral("comDalay_ReDownLoad"))), seconds);
    // Stop ends the pause at once: the window is idle again, and no chip may be started on.
    for (qint16 n = seconds; n >= 1 && !link_.stop_download; --n) {
        const QString count = QString::number(n);
        textMsg_.set_text(saved + CRLF + CRLF + QStringLiteral("Program succeed. / 下载成功.")
                          + CRLF + CRLF
                          + QStringLiteral("After a few seconds re-connect will continue.  ")
                          + count + CRLF + CRLF
                          + QStringLiteral("Chinese:几秒钟后将继续下载下一个 MCU...  ") + count);
        textMsg_.scroll_to_end();
        link_.Timer10.set_enabled(true);
        wait_until([this] { return !link_.Timer10.enabled() || link_.stop_download; });
    }
    link_.Timer10.set_enabled(false);
    return !link_.stop_download;
}
