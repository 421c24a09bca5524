// The request-and-reply exchanges of the boot loader and of the ISP-DEMO program.
#include "platform/message_pane.h"
#include "platform/time_text.h"
#include "platform/vb_number.h"
#include "records/mcu_family.h"
#include "serial/reply_timeout.h"
#include "serial/request_frames.h"
#include "serial/serial_link.h"
#include "serial/wait.h"

#include <QElapsedTimer>

namespace {

// The highest index of the information reply that is read for the family.
int last_info_index(int family)
{
    switch (family) {
    case 3: case 4: case 5: return 17;
    case 6: return 18;
    default: return 13;
    }
}

} // namespace

void SerialLink::send_command(int cmd, int timeout_ms, int param)
{
    clear_comm_buffers();
    Timer1_expired = false;
    Timer2_expired = false;
    reply_OK = false;
    arm(Timer1, timeout_ms);
    Timer2.set_enabled(false);
    write_frame(CRC_mode ? board_command_frame(cmd, selected_MCU_.family, param)
                         : command_frame(cmd, selected_MCU_.family, param));
}

int SerialLink::send_short_command(int cmd)
{
    init_COM_binary();
    // Cleared whatever follows, so that no earlier reply passes for an answer to this one.
    rx_count = 0;
    reply_OK = false;
    if (!MSComm1.is_open() && try_open_COM_port() != 0)
        return -1;
    const QByteArray frame = short_command_frame(cmd);
    if (frame.isEmpty())
        return -1;
    write_frame(frame);
    return 0;
}

void SerialLink::send_DEMO_command(int cmd)
{
    const QByteArray frame = DEMO_command_frame(cmd);
    // The driver's queue empties without an event: look again every few milliseconds. A
    // closed port or a stop ends the wait.
    const auto drained = [this] {
        return MSComm1.bytes_to_write() == 0 || DEMO_stop || stop_download;
    };
    while (!drained())
        wait_until(drained, 5);
    delay_ms(20);
    write_frame(frame);
}

void SerialLink::send_80H_and_wait()
{
    clear_comm_buffers();
    discard_queues();
    send_command(0x80, 200, 0);
    arm(Timer7, 200);
    reply_wait(Timer7, reply_OK, stop_download);
}

void SerialLink::read_MCU_info()
{
    MCU_info_OK = false;
    if (!open_COM_port()) {
        reply_OK = false;
        return;
    }
    clear_comm_buffers();
    const int family = selected_MCU_.family;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (attempt > 0) {
            discard_queues();
            delay_ms(50);
        }
        send_frame_and_wait(info_request_frame(), 900);
        // A reply too short for the bytes read from it counts as none.
        if (reply_OK && rx_buffer[1] * 256 + rx_buffer[2] < last_info_index(family) + 3)
            ReceiveDispatcher::clear_comm_buffers();
        if (reply_OK)
            break;
    }

    // The host-side byte is the panel's, whatever the chip answered.
    if (hooks.calculate_option_bytes)
        chip_status_.ChipOptionBytes[16] = hooks.calculate_option_bytes()[16];
    if (!reply_OK)
        return;
    MCU_info_OK = true;

    auto &bytes = chip_status_.ChipOptionBytes;
    const auto copy = [&](std::initializer_list<int> elements) {
        int index = 13;
        for (const int element : elements)
            bytes[element] = rx_buffer[index++];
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

    chip_status_.format_firmware_version(rx_buffer[11]);
    if (hooks.show_MCU_info)
        hooks.show_MCU_info(rx_buffer[12], rx_buffer[13]);
    if (hooks.show_MCU_options_in_LabLock)
        hooks.show_MCU_options_in_LabLock(rx_buffer[11], rx_buffer[12], rx_buffer[13], 0);
}

qint16 SerialLink::get_erase_sector_count() const
{
    return ::get_erase_sector_count(chip_status_.revision,
                                    chip_status_.firmware_version_index(),
                                    control_text(QStringLiteral("txtDevice")),
                                    download_range.file_end);
}

EraseRange SerialLink::get_erase_address_range() const
{
    return ::get_erase_address_range(chip_status_.revision, download_range,
                                     chip_status_.ChipOptionBytes[8]);
}

void SerialLink::erase_application_flash()
{
    // An erase cannot be undone: after a Stop no erase frame goes out, not even a repeat.
    if (stop_download) {
        reply_OK = false;
        erase_time.clear();
        return;
    }
    textMsg_.append_line(QStringLiteral("We are erasing application flash..."));
    textMsg_.append_line(QStringLiteral("正在擦除应用程序区..."));
    textMsg_.scroll_to_end();
    QElapsedTimer started;
    started.start();
    erase_time.clear();

    if (!open_COM_port()) {
        reply_OK = false;
        return;
    }
    clear_comm_buffers();
    const EraseRange range = get_erase_address_range();
    const QByteArray frame = erase_frame(get_erase_sector_count(), range.start, range.end,
                                         erase_carries_addresses(chip_status_.revision));
    for (int attempt = 0; attempt < 3 && !reply_OK && !stop_download; ++attempt)
        send_frame_and_wait(frame, 5000);
    if (reply_OK) {
        erase_time = duration_text(started.elapsed() / 1000);
        textMsg_.append_text(QStringLiteral(" ( ") + erase_time + QStringLiteral(" )"));
    }
    delay_ms(100);
}

void SerialLink::set_reply_timeout()
{
    Timer7.set_enabled(false);
    const double baud = val(MSComm1.settings().section(QLatin1Char(','), 0, 0));
    Timer7.set_interval(reply_timeout_table(MCU_clock_Hz, baud));
    Timer7.set_enabled(true);
}

qint16 SerialLink::send_data_frame(qint32 address, qint16 count, bool resend,
                                   const QByteArray &buffer)
{
    bool acknowledged = false;
    qint32 data_sum = 0;
    qint32 collected = 0;
    if (!DEMO_frames) {
        const quint8 cmd = resend ? 0x30 : 0x00;
        const QByteArray frame = make_data_frame(address, count, cmd, buffer, data_sum);
        clear_comm_buffers();
        write_frame(frame);
        Timer7.set_enabled(false);
        set_reply_timeout();
        reply_wait(Timer7, reply_OK, stop_download);
        if (reply_OK) {
            get_receive_frame(collected, reply_frame);
            const bool without_sum = reply_frame[1] == 0x00 && reply_frame[2] == 0x06;
            acknowledged = reply_frame[3] == 0x80 && (without_sum || reply_frame[4] == data_sum);
        }
    } else {
        const quint8 cmd = resend ? 0xB4 : 0xB3;
        const QByteArray frame = make_data_frame_new(address, count, cmd, buffer, data_sum);
        clear_comm_buffers();
        DEMO_reply_OK = false;
        DEMO_stop = false;
        discard_queues();
        write_frame(frame);
        Timer7.set_enabled(false);
        set_reply_timeout();
        reply_wait(Timer7, DEMO_reply_OK, DEMO_stop);
        if (DEMO_reply_OK) {
            reply_OK = true;
            get_receive_frame(collected, reply_frame);
            acknowledged = reply_frame[5] * 256 + reply_frame[6] == data_sum;
        }
    }
    if (acknowledged)
        return 0;
    if (hooks.quit_requested && hooks.quit_requested())
        Timer4.set_enabled(true);
    return -1;
}

void SerialLink::finish_download()
{
    send_short_command(0x82);
    arm(Timer7, 100);
    reply_wait(Timer7, reply_OK, stop_download);
    send_command(0x52, 10, 0);
    close_COM_port();
}

void SerialLink::DEMO_command_wait(int cmd, int ms)
{
    clear_comm_buffers();
    DEMO_reply_OK = false;
    DEMO_stop = false;
    discard_queues();
    send_DEMO_command(cmd);
    arm(Timer7, ms);
    reply_wait(Timer7, DEMO_reply_OK, DEMO_stop);
}

void SerialLink::send_B0H_and_wait()
{
    DEMO_command_wait(0xB0, 200);
}

void SerialLink::send_B2H_and_wait()
{
    DEMO_command_wait(0xB2, 5000);
}

void SerialLink::send_B5H_and_wait()
{
    DEMO_command_wait(0xB5, 2000);
}

void SerialLink::delay_ms(int ms)
{
    if (ms <= 0)
        return;
    arm(Timer6, ms);
    wait_until([this] { return !Timer6.enabled(); });
}
