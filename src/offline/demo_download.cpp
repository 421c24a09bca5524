#include "offline/demo_download.h"
#include "buffers/buffer_controls.h"
#include "buffers/file_buffers.h"
#include "buffers/serial_numbers.h"
#include "download/chip_type_check.h"
#include "download/countdown_text.h"
#include "download/download_choices.h"
#include "download/download_state.h"
#include "download/mcu_info_display.h"
#include "download/operation_stop.h"
#include "download/port_failure_report.h"
#include "download/range_programmer.h"
#include "offline/auxiliary_choices.h"
#include "offline/demo_identity.h"
#include "offline/demo_model_codes.h"
#include "offline/user_code.h"
#include "platform/beeper.h"
#include "platform/message_pane.h"
#include "platform/operation_guard.h"
#include "platform/progress_display.h"
#include "platform/prompter.h"
#include "platform/time_text.h"
#include "platform/vb_number.h"
#include "records/form_flags.h"
#include "records/mcu_info.h"
#include "records/mcu_status.h"
#include "serial/serial_link.h"

#include <QDateTime>

#include <optional>

namespace {

constexpr int B1_finish = 0xB1;

// How long each B0 of the connect loop waits for its answer: its time on the line at the
// page's rate, and some.
int B0_wait_ms(double baud)
{
    if (baud < 2400)
        return 200;
    return baud < 4800 ? 100 : 50;
}

QString ended_at()
{
    return now_text() + QLatin1Char(')');
}

} // namespace

DemoDownload::DemoDownload(SerialLink &link, OperationStop &stop, RangeProgrammer &programmer,
                           ChipTypeCheck &type_check, DownloadState &state,
                           MCU_status &chip_status, const MCU_info &selected_MCU,
                           McuInfoDisplay &display, FileBuffers &files, SerialNumbers &serials,
                           const SerialNumberControls &serial_boxes,
                           const AuxiliaryChoices &auxiliary, const DownloadChoices &choices,
                           MessagePane &textMsg, ProgressDisplay &progress, Prompter &prompter,
                           Beeper &beeper, FormFlags &flags, const UiState &UI_state)
    : link_(link), stop_(stop), programmer_(programmer), type_check_(type_check), state_(state),
      chip_status_(chip_status), selected_MCU_(selected_MCU), display_(display), files_(files),
      serials_(serials), serial_boxes_(serial_boxes), auxiliary_(auxiliary), choices_(choices),
      textMsg_(textMsg), progress_(progress), prompter_(prompter), beeper_(beeper),
      flags_(flags), UI_state_(UI_state)
{
}

void DemoDownload::com_Demo_Stop_Click()
{
    flags_.stop_download = true;
    flags_.DEMO_stop = true;
    link_.stop_download_receive();
    const std::optional<UiState> ended = state_at_run_end(UI_state_);
    if (ended && hooks.set_ui_state)
        hooks.set_ui_state(*ended);
}

void DemoDownload::demo_download(bool repeat)
{
    OperationScope operation(flags_.operation);
    if (!operation.began())
        return; // another operation drives the port
    if (hooks.imgOpen_Click)
        hooks.imgOpen_Click(0);
    link_.stop_download_receive();
    if (!files_.file_loaded) {
        prompter_.inform(QStringLiteral(" Please open file./请打开文件。"));
        return;
    }
    const std::optional<UiState> running = state_at_run_start(UI_state_);
    if (running && hooks.set_ui_state)
        hooks.set_ui_state(*running);
    // From here on a stop of either button ends the run; neither is cleared before the run's
    // end, so a stop between two exchanges is not lost either.
    state_.packet_size = 128;

    StageOutcome outcome = StageOutcome::done;
    if (auxiliary_.DEMO_sends_user_code())
        outcome = send_user_code();
    while (outcome == StageOutcome::done) {
        bool stepped = false;
        outcome = download_chip(stepped);
        // A stop that came after the chip was done ends the run without the stop line; so
        // does a serial number that could not be stepped, lest the next chip get it again.
        if (outcome != StageOutcome::done || !repeat || !stepped || flags_.DEMO_stop
            || flags_.stop_download)
            break;
        if (!count_down())
            outcome = StageOutcome::stopped;
        else
            textMsg_.clear();
    }
    // Once, also when the programming stage has reported the stop: the lost port's ending
    // when the line went away.
    if (outcome == StageOutcome::stopped)
        link_.report_stop();
    link_.close_COM_port();
    stop_.comStop_Download_Click();
    link_.stop_download_receive();
}

StageOutcome DemoDownload::send_user_code()
{
    if (const StageOutcome opened = open_port(auxiliary_.DEMO_user_code_settings());
        opened != StageOutcome::done)
        return opened;
    link_.send_user_code(user_code_bytes(auxiliary_.DEMO_user_code_text()));
    return flags_.stop_download ? StageOutcome::stopped : StageOutcome::done;
}

StageOutcome DemoDownload::open_port(const QString &settings)
{
    QString reason;
    if (link_.open_COM_port_at(settings, reason))
        return StageOutcome::done;
    return report_port_not_opened(link_, textMsg_, reason);
}

StageOutcome DemoDownload::download_chip(bool &stepped)
{
    stepped = false;
    link_.arm_connection_hints();
    if (!serials_.AP_auto_increase.active)
        serials_.cheAuto_Increase_Click();
    link_.begin_download_receive();
    if (const StageOutcome connected = demo_handshake(); connected != StageOutcome::done)
        return connected;
    link_.disarm_connection_hints();
    if (const StageOutcome identified = demo_read_MCU_info(); identified != StageOutcome::done)
        return identified;
    if (const StageOutcome erased = demo_erase_AP(); erased != StageOutcome::done)
        return erased;
    link_.delay_ms(100);
    // A stop in the pause after the erase: not a frame more, of either framing.
    if (flags_.stop_download)
        return StageOutcome::stopped;
    if (const StageOutcome programmed = programmer_.program_flash();
        programmed != StageOutcome::done)
        return programmed;
    progress_.hide_progress_bar();
    link_.send_DEMO_command(B1_finish);
    link_.send_DEMO_command(B1_finish);
    // A Stop or a lost line before both went out: the program may not have taken them, so
    // it is no success (the run reports the stop).
    if (flags_.stop_download)
        return StageOutcome::stopped;
    report_success();
    stepped = step_serial_number();
    return StageOutcome::done;
}

StageOutcome DemoDownload::demo_handshake()
{
    textMsg_.clear();
    display_.clear_LabLock();
    if (const StageOutcome opened = open_port(auxiliary_.DEMO_download_settings());
        opened != StageOutcome::done)
        return opened;
    append(QStringLiteral("We are trying to connect to your MCU ... "));
    append(QStringLiteral("Chinese:正在尝试与 MCU/单片机 握手连接 ... "));
    // As long as the user waits: the chip may be powered or reset at any time.
    const int wait_ms = B0_wait_ms(val(auxiliary_.DEMO_download_baud()));
    for (;;) {
        const ExchangeResult B0 = link_.send_B0H_and_listen(wait_ms);
        if (B0.outcome == ExchangeOutcome::stopped)
            return StageOutcome::stopped;
        if (B0.answered())
            break;
    }
    // The program must answer three more in a row; the third decides.
    ExchangeResult B0;
    for (int exchange = 0; exchange < 3; ++exchange) {
        B0 = link_.send_B0H_and_wait();
        if (B0.outcome == ExchangeOutcome::stopped)
            return StageOutcome::stopped;
    }
    if (!B0.answered()) {
        report_failure(QStringLiteral("Handshake is failed. / 握手失败 (End: ") + ended_at());
        return StageOutcome::failed;
    }
    append(QStringLiteral("Connection is OK... / 握手成功..."));
    return StageOutcome::done;
}

StageOutcome DemoDownload::demo_read_MCU_info()
{
    append(QStringLiteral("We are read MCU Firmware Version ..."));
    display_.clear_LabLock();
    // An answer too short to hold the code and the option byte counts as none.
    std::optional<DemoIdentity> identity;
    for (int attempt = 0; attempt < 3 && !identity; ++attempt) {
        const ExchangeResult B5 = link_.send_B5H_and_wait();
        if (B5.outcome == ExchangeOutcome::stopped)
            return StageOutcome::stopped;
        if (B5.answered())
            identity = decode_B5_answer(B5.reply);
    }
    if (!identity) {
        report_failure(QStringLiteral("Read MCU Option is failed. / 读 Option 失败 (End: ")
                       + ended_at());
        return StageOutcome::failed;
    }
    const DemoModel model = DEMO_model_code(identity->model_code);
    chip_status_.model_name = model.model_name;
    chip_status_.ID_hi = model.ID_hi;
    chip_status_.ID_lo = model.ID_lo;
    if (!demo_model_matches(identity->model_code, selected_MCU_.ID)) {
        type_check_.report_wrong_type();
        return StageOutcome::failed;
    }
    chip_status_.ChipOptionBytes[0] = identity->option_byte;
    return StageOutcome::done;
}

StageOutcome DemoDownload::demo_erase_AP()
{
    append(QStringLiteral("We are erasing application flash..."));
    append(QStringLiteral("正在擦除应用程序区..."));
    ExchangeResult B2;
    for (int attempt = 0; attempt < 3 && !B2.answered(); ++attempt) {
        B2 = link_.send_B2H_and_wait();
        if (B2.outcome == ExchangeOutcome::stopped)
            return StageOutcome::stopped;
    }
    if (!B2.answered()) {
        report_failure(QStringLiteral("Erase application is failed. / 擦除失败 (End: ")
                       + ended_at());
        return StageOutcome::failed;
    }
    return StageOutcome::done;
}

void DemoDownload::report_success()
{
    const qint64 seconds = state_.program_start_time.secsTo(QDateTime::currentDateTime());
    append(QStringLiteral("Program OK / 下载 OK"));
    append(QStringLiteral("Verify  OK / 校验 OK  ( Total: ") + duration_text(seconds)
           + QStringLiteral(" )"));
    if (choices_.beep_on_success())
        beeper_.beep();
}

bool DemoDownload::step_serial_number()
{
    auto_increase &record = serials_.AP_auto_increase;
    if (!serial_boxes_.serial_numbers_ticked(BufferSide::program) || !record.active)
        return true;
    serials_.increase_next_value(record);
    const bool written = serials_.write_auto_increase_value(record);
    if (hooks.vscFile_Change)
        hooks.vscFile_Change(0);
    serials_.save_auto_increase_settings();
    // A number that does not fit its field leaves the last chip's number in the buffer: the
    // record stays inactive, and the repeated run ends rather than give it to the next chip.
    record.active = written;
    return written;
}

bool DemoDownload::count_down()
{
    const QString kept = textMsg_.text();
    // A fractional pause counts down by whole seconds too: 2.5, then 1.5.
    for (double left = val(choices_.re_download_pause()); left >= 1; left -= 1) {
        textMsg_.set_text(countdown_text(kept, QString::number(left)));
        textMsg_.scroll_to_end();
        if (!link_.pause_unless_stopped(1000))
            return false;
    }
    return true;
}

void DemoDownload::report_failure(const QString &line)
{
    link_.beep_times(3);
    append(line);
}

void DemoDownload::append(const QString &line)
{
    textMsg_.append_line(line);
    textMsg_.scroll_to_end();
}
