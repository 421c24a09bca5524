// The boot-loader handshake: port, sync, status frame, identification, rate negotiation.
#include "catalogue/mcu_catalogue.h"
#include "download/chip_connection.h"
#include "download/chip_type_check.h"
#include "download/download_choices.h"
#include "download/mcu_info_display.h"
#include "download/port_failure_report.h"
#include "download/status_frame.h"
#include "options/option_byte_engine.h"
#include "platform/message_pane.h"
#include "platform/vb_number.h"
#include "records/form_flags.h"
#include "records/mcu_family.h"
#include "serial/baud_calculation.h"
#include "serial/serial_link.h"

#include <QStringList>

namespace {

// header_bit is this bit of the status flags byte.
constexpr quint8 header_flag = 0x80;

// Models whose boot area the download treats as having no size of its own.
bool without_boot_area(const QString &model)
{
    static const QStringList models = {
        QStringLiteral("QVX32K88JT+"), QStringLiteral("QVX32WN88JT+"),
        QStringLiteral("QVX32K54JT+"), QStringLiteral("QVX32WN54JT+"),
    };
    return models.contains(model);
}

} // namespace

// Order matters: the status frame must be synced before anything is read from it, the clock
// measured from it feeds search_baud, and switch_baud needs the N and double_baud that search_baud
// found. With ReadChipLock_just set, a frame carrying a report returns right after its display
// with the port still open, while one without a report goes on to read the chip information
// instead. newbaud is written only when the switch succeeded.
StageOutcome ChipConnection::handshake(qint32 &newbaud, bool ReadChipLock_just)
{
    // Nothing of the previous chip may pass for this one's: the record starts empty (no model
    // name, single speed, no flags).
    chip_status_.reset();
    QByteArray status_frame;
    if (const StageOutcome opened = open_handshake_port(); opened != StageOutcome::done)
        return opened;
    if (const StageOutcome synced = sync_with_boot_loader(status_frame);
        synced != StageOutcome::done)
        return synced;

    const ReceiveBuffer frame = status_buffer(status_frame);
    const StatusFrame status = read_status_frame(frame);
    // The clock comes from timing the status frame at the handshake rate; search_baud rounds it to
    // whole hertz to choose the new rate.
    chip_status_.clock_Hz = float(measure_clock_Hz(frame, SerialLink::handshake_rate));
    // Cleared before the frame is read, so a frame without identification never keeps an earlier
    // chip's flag.
    state_.status_has_ID = false;

    if (status.has_report) {
        if (status.has_ID) {
            chip_status_.ID_hi = status.ID_hi;
            chip_status_.ID_lo = status.ID_lo;
            state_.status_has_ID = true;
            // The model name is looked up only from the identification; a frame without one skips
            // this lookup.
            chip_status_.model_name = catalogue_.find_MCU_by_ID(status.ID_hi + status.ID_lo);
        }
        // The lookup shows its own notice when the catalogue has no such name.
        if (!chip_status_.model_name.isEmpty()
            && catalogue_.get_MCU_info_by_name(chip_status_.model_name, chip_status_.MCU)
                       .isEmpty())
            return StageOutcome::failed;
        // The revision is the single character of the frame's letter byte, and it steers what the
        // display shows and what the type check compares.
        chip_status_.revision = QString(QChar(status.letter));
        chip_status_.format_firmware_version(status.version);
        // The option bytes are computed from the window's settings first, so element 16 of the
        // chip's copy is seeded from them before the frame's own bytes are taken in and decoded.
        options_.calculate_option_bytes();
        chip_status_.ChipOptionBytes[16] = options_.OptionBytes[0][16];
        take_status_option_bytes(frame, status, chip_status_.revision,
                                 chip_status_.ChipOptionBytes);
        options_.decode_chip_option_bytes();
        // The chip is shown before the type check, so a mismatched chip is still described in the
        // pane and the labels.
        display_.show_MCU_info(status.letter, status.option);
        display_.show_MCU_options_in_LabLock(status.version, status.letter, status.option, 0);
        if (ReadChipLock_just)
            return StageOutcome::done; // the port stays open at the handshake rate
        // Only a frame with identification can be checked against the selected model; on a
        // mismatch the check has already reported it.
        if (status.has_ID && !type_check_.check_MCU_type())
            return StageOutcome::failed;
    }
    // Flags are read for every frame, with or without a report.
    read_status_flags(status);

    if (ReadChipLock_just)
        return read_information_for_chip_test();

    append(QStringLiteral("We are trying to program ..."));
    append(QStringLiteral("Chinese:正在进入正式编程阶段 ..."));
    // Sent before any rate search: a stop is reported as a stop, while no answer is a handshake
    // failure with false passed, unlike the later stages, which pass true.
    const ExchangeResult watchdog = link_.send_extern_WDT_address();
    if (watchdog.outcome == ExchangeOutcome::stopped)
        return report_stop();
    if (!watchdog.answered())
        return report_handshake_failed(false);
    qint32 baud = 0;
    qint32 N = 0;
    qint16 double_baud = 0;
    if (const StageOutcome found = search_baud(baud, N, double_baud); found != StageOutcome::done)
        return found;
    if (const StageOutcome switched = switch_baud(baud, N, double_baud);
        switched != StageOutcome::done)
        return switched;
    // newbaud is handed out only now, after the chip has taken the new rate.
    newbaud = baud;
    set_double_speed_baud_reload(chip_status_);
    return StageOutcome::done;
}

StageOutcome ChipConnection::open_handshake_port()
{
    QString reason;
    // On failure the link fills reason, which the port report shows.
    if (link_.open_handshake_port(reason))
        return StageOutcome::done;
    return report_port_not_opened(link_, textMsg_, reason);
}

StageOutcome ChipConnection::sync_with_boot_loader(QByteArray &status_frame)
{
    const ExchangeResult greeting = link_.sync_with_boot_loader();
    // A sync that got no answer goes through the stop report, whether the user stopped or the chip
    // stayed silent.
    if (!greeting.answered())
        return report_stop();
    status_frame = greeting.reply;
    return StageOutcome::done;
}

void ChipConnection::read_status_flags(const StatusFrame &status)
{
    // status_ext tells whether the frame carried flags; clearing it first leaves it false for a
    // frame without them.
    chip_status_.status_ext = false;
    if (!status.has_flags)
        return;
    chip_status_.header_bit = (status.flags & header_flag) != 0;
    // The boot-area size is zero for the listed models, judged by the model box's text rather than
    // the chip's name; every other model takes it from the flags.
    chip_status_.ISP_size = without_boot_area(choices_.model_text())
            ? qint16(0)
            : ISP_size_of_flags(status.flags);
    chip_status_.status_ext = true;
}

StageOutcome ChipConnection::read_information_for_chip_test()
{
    link_.discard_queues();
    append(QStringLiteral("We are Reading Chip Lock./ 正在读加密位,双倍速,版本号"));
    return read_chip_information();
}

StageOutcome ChipConnection::read_chip_information()
{
    ExchangeResult info;
    // Up to four reads; a stop ends the retries at once.
    for (int attempt = 0; attempt < 4; ++attempt) {
        info = link_.read_MCU_info();
        if (info.answered() || flags_.stop_download)
            break;
    }
    // The stop is checked before the answer, so a stop that cut the last attempt short is reported
    // as a stop, not a failure.
    if (flags_.stop_download)
        return report_stop();
    if (info.answered())
        return StageOutcome::done;
    return report_handshake_failed(true);
}

StageOutcome ChipConnection::search_baud(qint32 &baud, qint32 &N, qint16 &double_baud)
{
    // Each pass asks calculate_baud for a rate under MaxNo and offers it to the chip up to three
    // times. When the chip stays silent, MaxNo drops by one. At most four passes run.
    const qint32 clock = qint32(round_half_even(chip_status_.clock_Hz));
    qint16 MaxNo = 100;
    float baud_error = 0;
    int passes = 0;
    bool answered = false;
    while (!answered && MaxNo > 0 && passes < 4) {
        N = link_.calculate_baud(clock, MaxNo, baud, baud_error, double_baud);
        ++passes;
        // Leaving with answered still false makes this a handshake failure below.
        if (N < 0)
            break; // no rate fits the clock: there is nothing to offer the chip
        link_.open_if_closed();
        if (N <= 1)
            MaxNo = 0; // the slowest count: this pass is the last
        const quint8 H = reload_H(N, double_baud);
        const quint8 L = reload_L(N);
        link_.clear_comm_buffers();
        for (int attempt = 0; attempt < 3 && !answered && !flags_.stop_download; ++attempt) {
            link_.delay_ms(150);
            answered = link_.test_new_baud(QString::number(baud), H, L).answered();
        }
        if (flags_.stop_download)
            return report_stop();
        if (!answered)
            MaxNo = qint16(qMax(0, MaxNo - 1)); // the next pass starts below this rate
    }
    if (flags_.stop_download)
        return report_stop();
    if (!answered)
        return report_handshake_failed(true);
    return StageOutcome::done;
}

StageOutcome ChipConnection::switch_baud(qint32 baud, qint32 N, qint16 double_baud)
{
    const quint8 H = reload_H(N, double_baud);
    const quint8 L = reload_L(N);
    // The reload bytes are kept in the chip record for the stages after the handshake.
    chip_status_.baud_L = L;
    chip_status_.baud_H = H;
    link_.clear_comm_buffers();
    bool switched = false;
    // Up to three attempts; when rate_switch_due is false, the first attempt counts as switched
    // without sending anything.
    for (int attempt = 0; attempt < 3 && !switched && !flags_.stop_download; ++attempt) {
        // At a highest rate of 1200 the line stays at the handshake rate: nothing to switch.
        if (!link_.rate_switch_due())
            switched = true;
        else
            switched = link_.set_new_baud(QString::number(baud), H, L).answered();
    }
    if (flags_.stop_download)
        return report_stop();
    // Cleared again so that no leftover bytes from the attempts reach the next exchange.
    link_.clear_comm_buffers();
    if (!switched)
        return report_handshake_failed(true);
    return StageOutcome::done;
}

quint8 ChipConnection::reload_H(qint32 N, qint16 double_baud) const
{
    // Families with timer modes send double_baud in place of the high reload byte.
    if (uses_timer_modes(selected_MCU_.family))
        return quint8(double_baud);
    // The reload value is 65536 minus N, split into two bytes: N = 12 gives 65524, so H = 255 and
    // L = 244.
    return quint8((65536 - N) / 256);
}

quint8 ChipConnection::reload_L(qint32 N)
{
    return quint8((65536 - N) % 256);
}
