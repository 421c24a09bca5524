/*
 * Drives the start of a chip session. connect_MCU runs the handshake, confirms the link with five
 * exchanges, fetches the chip information when the status frame lacked it, reports clock and rate,
 * and then checks the type. Every failure, every stop request and every read-only run ends through
 * the stop routine, so only a successful download connection leaves the port open.
 * comReadChipLock_Click wraps a read-only connect in the operation guard after closing the
 * assistant's port and putting the window into its running state. Pane output goes through append,
 * which scrolls after each line.
 */
#include "download/chip_connection.h"
#include "download/chip_type_check.h"
#include "download/mcu_info_display.h"
#include "download/operation_stop.h"
#include "options/option_byte_engine.h"
#include "platform/message_pane.h"
#include "platform/operation_guard.h"
#include "platform/time_text.h"
#include "platform/vb_number.h"
#include "records/form_flags.h"
#include "serial/serial_link.h"

ChipConnection::ChipConnection(SerialLink &link, MCU_status &chip_status, DownloadState &state,
                               McuCatalogue &catalogue, const MCU_info &selected_MCU,
                               OptionByteEngine &options, McuInfoDisplay &display,
                               ChipTypeCheck &type_check, OperationStop &stop,
                               MessagePane &textMsg, const DownloadChoices &choices,
                               FormFlags &flags, const UiState &UI_state)
    : link_(link), chip_status_(chip_status), state_(state), catalogue_(catalogue),
      selected_MCU_(selected_MCU), options_(options), display_(display),
      type_check_(type_check), stop_(stop), textMsg_(textMsg), choices_(choices),
      flags_(flags), UI_state_(UI_state)
{
}

StageOutcome ChipConnection::connect_MCU(bool ReadChipLock_just)
{
    display_.clear_LabLock();
    append(QStringLiteral("We are trying to connect to your MCU ... "));
    append(QStringLiteral("Chinese:正在尝试与 MCU/单片机 握手连接 ... "));
    qint32 baud = 0;
    const StageOutcome shaken = handshake(baud, ReadChipLock_just);
    if (shaken != StageOutcome::done) {
        stop_.comStop_Download_Click(); // the handshake has said why
        return shaken;
    }
    // The five exchanges all run even when a stop is requested; the flag is checked only after
    // them.
    for (int exchange = 0; exchange < 5; ++exchange)
        link_.send_80H_and_wait();
    // A chip test that was stopped (or lost its line) here says so too.
    if (flags_.stop_download) {
        report_stop();
        stop_.comStop_Download_Click();
        return StageOutcome::stopped;
    }
    // A chip test ends here, with done, before the information read, the clock report and the type
    // check.
    if (ReadChipLock_just) {
        stop_.comStop_Download_Click();
        return StageOutcome::done;
    }
    if (!state_.status_has_ID) {
        // The status frame did not say what the chip is: ask for its information.
        const StageOutcome read = read_chip_information();
        if (read != StageOutcome::done) {
            stop_.comStop_Download_Click();
            return read;
        }
    }
    show_MCU_clock();
    append(QStringLiteral("Now baud is: / 当前波特率为: ") + QString::number(baud)
           + QStringLiteral(" bps."));
    // Success skips the stop routine, so the port stays open at the negotiated rate for the
    // download.
    if (type_check_.check_MCU_type())
        return StageOutcome::done;
    stop_.comStop_Download_Click();
    return StageOutcome::failed;
}

void ChipConnection::show_MCU_clock()
{
    const auto MHz = [](double hz) { return QString::number(hz, 'g', 15); };
    // With 22118400 Hz, f1 is "22.1184" and f2 "11.0592"; 'g' with 15 significant digits leaves
    // out trailing zeros.
    const QString f1 = MHz(double(chip_status_.clock_Hz) / 1000000);
    const QString f2 = MHz(double(chip_status_.clock_Hz) / 2000000);
    const auto internal = [](const QString &f) {
        return QStringLiteral("Internal clock:") + f + QStringLiteral("MHz./内部时钟频率:") + f
                + QStringLiteral("M.");
    };
    const auto external = [](const QString &f) {
        return QStringLiteral("External clock:") + f + QStringLiteral("MHz./外部时钟频率:") + f
                + QStringLiteral("M.");
    };

    const QString &letter = chip_status_.revision;
    if (letter == QLatin1String("B")) {
        // Revision B reports only the internal clock, with no doubling.
        textMsg_.append_line(internal(f1));
    } else if (letter == QLatin1String("D") || letter == QLatin1String("E")) {
        textMsg_.append_line(QStringLiteral("Clock:") + f1 + QStringLiteral("MHz./时钟频率:") + f1
                             + QStringLiteral("M."));
    } else {
        // A double-speed chip runs its core at half the measured clock.
        const bool doubled = letter == QLatin1String("C")
                ? val(options_.chip_option_state[0]) > 0 // Double_speed_YES
                : chip_status_.double_speed;
        textMsg_.append_line(internal(f1));
        textMsg_.append_line(external(doubled ? f2 : f1));
    }
    textMsg_.scroll_to_end();
}

void ChipConnection::comReadChipLock_Click()
{
    OperationScope operation(flags_.operation);
    if (!operation.began())
        return; // another operation drives the port
    if (hooks.imgOpen_Click)
        hooks.imgOpen_Click(0);
    // If the current state has no running counterpart, the window's state is left as it is.
    const std::optional<UiState> running = state_at_run_start(UI_state_);
    if (running && hooks.set_ui_state)
        hooks.set_ui_state(*running);
    textMsg_.clear();
    // The outcome is dropped, since a read-only connect has already reported it and ended through
    // the stop routine.
    connect_MCU(true);
}

StageOutcome ChipConnection::report_stop()
{
    link_.report_stop();
    return StageOutcome::stopped;
}

StageOutcome ChipConnection::report_handshake_failed(bool with_time)
{
    link_.beep_times(3);
    QString line = QStringLiteral("Handshake is failed. / 握手失败");
    if (with_time)
        line += QStringLiteral(" (End: ") + now_text() + QStringLiteral(")");
    append(line);
    return StageOutcome::failed;
}

void ChipConnection::append(const QString &line)
{
    textMsg_.append_line(line);
    textMsg_.scroll_to_end();
}
