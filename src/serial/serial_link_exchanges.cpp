// The request-and-reply exchanges of the boot loader and of the ISP-DEMO program.
#include "platform/message_pane.h"
#include "platform/time_text.h"
#include "platform/vb_number.h"
#include "records/form_flags.h"
#include "records/mcu_family.h"
#include "serial/erase_plan.h"
#include "serial/reply_timeout.h"
#include "serial/request_frames.h"
#include "serial/serial_link.h"
#include "serial/wait.h"

#include <QElapsedTimer>

namespace {

// The highest index of the information reply that is read for the family.
int last_info_index(int family)
{
    // read_MCU_info requires the reply's length field to reach this index plus 3, e.g. 21 for
    // family 6 and 16 for the default.
    switch (family) {
    case 3: case 4: case 5: return 17;
    case 6: return 18;
    default: return 13;
    }
}

} // namespace

ExchangeResult SerialLink::send_command(int cmd, int timeout_ms, int param)
{
    clear_comm_buffers();
    begin_exchange();
    rx_.expect_reply = true;
    // Timer1 is armed before the frame is written, so the write time counts against timeout_ms. In
    // CRC mode the board's frame format is used.
    arm(Timer1, timeout_ms);
    write_frame(rx_.CRC_mode ? board_command_frame(cmd, selected_MCU_.family, param)
                             : command_frame(cmd, selected_MCU_.family, param));
    return await_reply(Timer1);
}

// Returns 0 once the frame is written, and -1 when the port cannot be opened, the command has no
// short frame, or the write fails. No reply is awaited here.
int SerialLink::send_short_command(int cmd)
{
    init_COM_binary();
    // Cleared whatever follows, so that no earlier reply passes for an answer to this one.
    rx_.rx_count = 0;
    rx_.reply_OK = false;
    if (!MSComm1.is_open() && try_open_COM_port() != 0)
        return -1;
    const QByteArray frame = short_command_frame(cmd);
    if (frame.isEmpty())
        return -1;
    return write_frame(frame) ? 0 : -1;
}

void SerialLink::send_DEMO_command(int cmd)
{
    const QByteArray frame = DEMO_command_frame(cmd);
    // The output queue drains first, then a 20 ms gap comes before the frame. Reply state is not
    // cleared here; DEMO_command_wait does that.
    await_output_drained();
    delay_ms(20);
    write_frame(frame);
}

ExchangeResult SerialLink::send_frame_and_wait(const QByteArray &frame, int timeout_ms)
{
    // The buffers are not cleared here. Timer7 is armed only after the 5 ms lead, the write and
    // the 3 ms tail, so the timeout counts from after the frame went out.
    begin_exchange();
    rx_.expect_reply = true;
    delay_ms(5);
    write_frame(frame);
    yield_if_sending();
    delay_ms(3);
    arm(Timer7, timeout_ms);
    return await_reply(Timer7);
}

ExchangeResult SerialLink::send_80H_and_wait()
{
    clear_comm_buffers();
    discard_queues();
    return send_command(0x80, 200, 0);
}

ExchangeResult SerialLink::read_MCU_info()
{
    // open_COM_port closes the port before reopening it, so any open state from before is dropped.
    if (!open_COM_port()) {
        rx_.reply_OK = false;
        return {ExchangeOutcome::stopped, {}}; // the port is gone: the operation ends
    }
    clear_comm_buffers();
    const int family = selected_MCU_.family;
    ExchangeResult info;
    for (int attempt = 0; attempt < 3 && !flags_.stop_download; ++attempt) {
        // Retries discard both queues and wait 50 ms first, so a partial earlier reply is not read
        // again.
        if (attempt > 0) {
            discard_queues();
            delay_ms(50);
        }
        info = send_frame_and_wait(info_request_frame(), 900);
        // A reply too short for the bytes read from it counts as none.
        if (info.answered() && info.at(1) * 256 + info.at(2) < last_info_index(family) + 3) {
            rx_.clear_comm_buffers();
            info = {ExchangeOutcome::bad_check, info.reply};
        }
        if (info.answered())
            break;
    }

    // The host-side byte is the panel's, whatever the chip answered.
    if (hooks.calculate_option_bytes)
        chip_status_.ChipOptionBytes[16] = hooks.calculate_option_bytes()[16];
    if (!info.answered())
        return info;

    auto &bytes = chip_status_.ChipOptionBytes;
    // Reply bytes from index 13 upward go to the listed option bytes in order. E.g. family 6 maps
    // at(13)→[0], at(14)→[3] … at(18)→[11], which ends at its last index of 18.
    const auto copy = [&](std::initializer_list<int> elements) {
        int index = 13;
        for (const int element : elements)
            bytes[element] = info.at(index++);
    };
    switch (family) {
    case 2: copy({1}); break;
    case 3: case 4: case 5: copy({2, 3, 8, 10, 11}); break;
    case 6: copy({0, 3, 4, 8, 10, 11}); break;
    default: break;
    }
    if (reports_option_bytes(family) && hooks.decode_chip_option_bytes)
        hooks.decode_chip_option_bytes();
    if (hooks.calculate_option_bytes)
        hooks.calculate_option_bytes(); // the decoding reloaded the templates

    // Byte 11 gives the firmware version; bytes 12 and 13 go to the display hooks.
    chip_status_.format_firmware_version(info.at(11));
    if (hooks.show_MCU_info)
        hooks.show_MCU_info(info.at(12), info.at(13));
    if (hooks.show_MCU_options_in_LabLock)
        hooks.show_MCU_options_in_LabLock(info.at(11), info.at(12), info.at(13), 0);
    return info;
}

ExchangeResult SerialLink::erase_application_flash(const download_plan &plan,
                                                    const QString &model)
{
    // An erase cannot be undone: after a Stop no erase frame goes out, not even a repeat.
    if (flags_.stop_download) {
        rx_.reply_OK = false;
        // Cleared so that no earlier erase time is shown after a stopped erase.
        erase_time_.clear();
        return {ExchangeOutcome::stopped, {}};
    }
    textMsg_.append_line(QStringLiteral("We are erasing application flash..."));
    textMsg_.append_line(QStringLiteral("正在擦除应用程序区..."));
    textMsg_.scroll_to_end();
    QElapsedTimer started;
    started.start();
    erase_time_.clear();

    if (!open_COM_port()) {
        rx_.reply_OK = false;
        return {ExchangeOutcome::stopped, {}}; // the port is gone: the operation ends
    }
    clear_comm_buffers();
    const QString &revision = chip_status_.revision;
    // The range depends on option byte 8, which read_MCU_info fills for families 3 to 6.
    const EraseRange range =
            get_erase_address_range(revision, plan, chip_status_.ChipOptionBytes[8]);
    const qint16 sectors = get_erase_sector_count(
            revision, chip_status_.firmware_version_index(), model, plan.file_end);
    const QByteArray frame =
            erase_frame(sectors, range.start, range.end, erase_carries_addresses(revision));
    ExchangeResult erased;
    // The same frame is sent up to three times, stopping at the first answer or at Stop.
    for (int attempt = 0; attempt < 3 && !erased.answered() && !flags_.stop_download; ++attempt)
        erased = send_frame_and_wait(frame, erase_timeout_ms);
    if (erased.answered()) {
        // Whole seconds are counted by integer division, e.g. 12500 ms gives 12.
        erase_time_ = duration_text(started.elapsed() / 1000);
        textMsg_.append_text(QStringLiteral(" ( ") + erase_time_ + QStringLiteral(" )"));
    }
    // This 100 ms pause runs in every case, and before the Stop check, so a Stop raised during it
    // still reports stopped while keeping the reply.
    delay_ms(100);
    if (flags_.stop_download)
        return {ExchangeOutcome::stopped, erased.reply};
    return erased;
}

void SerialLink::set_reply_timeout()
{
    Timer7.set_enabled(false);
    // The rate is the first comma field of the current settings, e.g. "115200,n,8,1" gives 115200.
    // Re-enabling the timer restarts it with the table's interval.
    const double baud = val(MSComm1.settings().section(QLatin1Char(','), 0, 0));
    Timer7.set_interval(reply_timeout_table(chip_status_.clock_Hz, baud));
    Timer7.set_enabled(true);
}

ExchangeResult SerialLink::send_data_frame(qint32 address, qint16 count, bool resend,
                                           const QByteArray &buffer)
{
    // After a stop no frame is built: the ISP-DEMO Stop leaves the ISP-DEMO routing, and a
    // frame of the boot loader's must not take its place.
    if (flags_.stop_download)
        return {ExchangeOutcome::stopped, {}};
    qint32 data_sum = 0;
    ExchangeResult answer;
    bool acknowledged = false;
    if (!rx_.DEMO_frames) {
        const quint8 cmd = resend ? 0x30 : 0x00;
        const QByteArray frame = make_data_frame(address, count, cmd, buffer, data_sum);
        clear_comm_buffers();
        begin_exchange();
        write_frame(frame);
        Timer7.set_enabled(false);
        set_reply_timeout();
        answer = await_reply(Timer7);
        // A reply whose length bytes are 00 06 carries no sum, so only byte 3 is checked. Longer
        // replies must also echo data_sum in byte 4.
        const bool without_sum = answer.at(1) == 0x00 && answer.at(2) == 0x06;
        acknowledged = answer.answered() && answer.at(3) == 0x80
                && (without_sum || answer.at(4) == data_sum);
    } else {
        const quint8 cmd = resend ? 0xB4 : 0xB3;
        const QByteArray frame = make_data_frame_new(address, count, cmd, buffer, data_sum);
        clear_comm_buffers();
        begin_exchange();
        rx_.DEMO_reply_OK = false;
        discard_queues();
        write_frame(frame);
        Timer7.set_enabled(false);
        set_reply_timeout();
        answer = await_DEMO_reply(Timer7);
        // The ISP-DEMO reply echoes the sum high byte first, e.g. bytes 0x12 and 0x34 give 4660,
        // which must equal data_sum.
        acknowledged = answer.answered() && answer.at(5) * 256 + answer.at(6) == data_sum;
    }
    if (acknowledged)
        return answer;
    // On any failure with a quit pending, Timer4 is enabled.
    if (flags_.operation.quit_pending())
        Timer4.set_enabled(true);
    if (answer.answered())
        answer.outcome = ExchangeOutcome::bad_check; // an answer that refuses the data
    return answer;
}

ExchangeResult SerialLink::finish_download()
{
    begin_exchange();
    // A failed write only marks port_failed_. The 100 ms wait for the answer still runs.
    if (send_short_command(0x82) != 0)
        port_failed_ = true;
    arm(Timer7, 100);
    const ExchangeResult finished = await_reply(Timer7);
    // The result of 0x52 is ignored. The port closes and the answer to 0x82 is returned.
    send_command(0x52, 10, 0);
    close_COM_port();
    return finished;
}

ExchangeResult SerialLink::DEMO_command_wait(int cmd, int ms)
{
    clear_comm_buffers();
    begin_exchange();
    // The ISP-DEMO reply flag and both queues are cleared before sending, so a stale reply cannot
    // pass for this one.
    rx_.DEMO_reply_OK = false;
    discard_queues();
    send_DEMO_command(cmd);
    arm(Timer7, ms);
    return await_DEMO_reply(Timer7);
}

ExchangeResult SerialLink::send_B0H_and_wait()
{
    return DEMO_command_wait(0xB0, 200);
}

// Same command as send_B0H_and_wait, but the caller chooses the wait instead of the fixed 200 ms.
ExchangeResult SerialLink::send_B0H_and_listen(int wait_ms)
{
    return DEMO_command_wait(0xB0, wait_ms);
}

ExchangeResult SerialLink::send_B2H_and_wait()
{
    return DEMO_command_wait(0xB2, 5000);
}

ExchangeResult SerialLink::send_B5H_and_wait()
{
    return DEMO_command_wait(0xB5, 2000);
}

void SerialLink::delay_ms(int ms)
{
    // Zero or negative delays return at once. Unlike pause_unless_stopped, this wait ignores Stop.
    if (ms <= 0)
        return;
    arm(Timer6, ms);
    wait_until([this] { return !Timer6.enabled(); });
}

bool SerialLink::pause_unless_stopped(int ms)
{
    arm(Timer10, ms);
    wait_until([this] { return !Timer10.enabled() || flags_.stop_download; });
    // The timer is disabled here, so an early Stop does not leave it running.
    Timer10.set_enabled(false);
    return !flags_.stop_download;
}
