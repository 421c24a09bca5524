// The boot-loader handshake: port, sync, status frame, identification, rate negotiation.
#include "catalogue/mcu_catalogue.h"
#include "download/chip_connection.h"
#include "download/chip_type_check.h"
#include "download/mcu_info_display.h"
#include "download/status_frame.h"
#include "options/option_byte_engine.h"
#include "platform/control_access.h"
#include "platform/message_pane.h"
#include "platform/port_indicator.h"
#include "platform/vb_number.h"
#include "records/mcu_family.h"
#include "serial/serial_link.h"
#include "serial/wait.h"

#include <QStringList>

namespace {

const QString handshake_rate = QStringLiteral("1200");
const QString handshake_settings = QStringLiteral("1200,n,8,1");
constexpr quint8 header_flag = 0x80;
constexpr int sync_period_ms = 10;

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

qint16 ChipConnection::handshake(qint32 &newbaud, bool ReadChipLock_just)
{
    // Nothing of the previous chip may pass for this one's: the record starts empty (no model
    // name, single speed, no flags).
    chip_status_.reset();
    if (!open_handshake_port() || !sync_with_boot_loader())
        return -1;

    // A copy, so that no reply that arrives while the report is shown can change the frame.
    const ReceiveBuffer frame = link_.rx_buffer;
    const StatusFrame status = read_status_frame(frame);
    link_.MCU_clock_Hz = float(measure_clock_Hz(frame, val(link_.handshake_baud)));
    chip_status_.clock_Hz = link_.MCU_clock_Hz;
    state_.status_has_ID = false;

    if (status.has_report) {
        if (status.has_ID) {
            chip_status_.ID_hi = status.ID_hi;
            chip_status_.ID_lo = status.ID_lo;
            state_.status_has_ID = true;
            chip_status_.model_name = catalogue_.find_MCU_by_ID(status.ID_hi + status.ID_lo);
        }
        // The lookup shows its own notice when the catalogue has no such name.
        if (!chip_status_.model_name.isEmpty()
            && catalogue_.get_MCU_info_by_name(chip_status_.model_name, chip_status_.MCU)
                       .isEmpty())
            return -1;
        chip_status_.revision = QString(QChar(status.letter));
        chip_status_.format_firmware_version(status.version);
        options_.calculate_option_bytes();
        chip_status_.ChipOptionBytes[16] = options_.OptionBytes[0][16];
        take_status_option_bytes(frame, status, chip_status_.revision,
                                 chip_status_.ChipOptionBytes);
        options_.decode_chip_option_bytes();
        display_.show_MCU_info(status.letter, status.option);
        display_.show_MCU_options_in_LabLock(status.version, status.letter, status.option, 0);
        if (ReadChipLock_just) {
            link_.MCU_info_OK = true;
            return 0; // the port stays open at the handshake rate
        }
        if (status.has_ID && !type_check_.check_MCU_type())
            return -1;
    }
    read_status_flags(status);

    if (ReadChipLock_just)
        return read_information_for_chip_test() ? 0 : -1;

    append(QStringLiteral("We are trying to program ..."));
    append(QStringLiteral("Chinese:正在进入正式编程阶段 ..."));
    if (!link_.send_extern_WDT_address()) {
        if (link_.stop_download) {
            report_stop();
        } else {
            report_handshake_failed(false);
        }
        return -1;
    }
    qint32 baud = 0;
    qint32 N = 0;
    qint16 double_baud = 0;
    if (!search_baud(baud, N, double_baud) || !switch_baud(baud, N, double_baud))
        return -1;
    newbaud = baud;
    link_.set_double_speed_baud_reload();
    return 0;
}

bool ChipConnection::open_handshake_port()
{
    link_.handshake_baud = handshake_rate;
    state_.connected_OK = false;
    link_.clear_comm_buffers();
    link_.close_COM_port();

    // A port that cannot be chosen or set up is reported as one that cannot be opened.
    link_.MSComm1.set_device(control_text(QStringLiteral("combCommPort")));
    link_.reply_OK = false;
    QString reason;
    const bool opened = link_.MSComm1.set_settings(handshake_settings, &reason)
            && link_.MSComm1.open(&reason);
    link_.MSComm1.discard_input();
    link_.MSComm1.discard_output();
    if (!opened) {
        link_.beep_times(3);
        append(QStringLiteral("Open COM port failure! / 打开串口失败!"));
        append(QStringLiteral("The COM port opened by another Program or no the COM port."));
        append(QStringLiteral("Chinese:串口已被其它程序打开或该串口不存在。"));
        append(reason);
        return false;
    }
    indicator_.show_open(true);
    link_.header_sync = false; // the status frame comes without 46 B9
    link_.Timer9.set_enabled(false);
    link_.Timer9.set_enabled(true); // connection hints if no chip answers for a while
    return true;
}

bool ChipConnection::sync_with_boot_loader()
{
    static const QByteArray sync("\x7F\x7F", 2);
    link_.expect_reply = true;
    link_.Timer7.set_enabled(false);
    link_.Timer7.set_interval(sync_period_ms);
    // A powered chip answers the sync once; until then it goes out every period, for as long
    // as the user waits.
    while (!link_.reply_OK && !link_.stop_download) {
        link_.MSComm1.write(sync);
        link_.Timer7.set_enabled(true);
        wait_until([this] {
            return !link_.Timer7.enabled() || link_.reply_OK || link_.stop_download;
        });
    }
    if (link_.stop_download) {
        report_stop();
        return false;
    }
    link_.MSComm1.discard_input();
    link_.MSComm1.discard_output();
    link_.MSComm1.set_settings(handshake_settings);
    link_.Timer9.set_enabled(false);
    return true;
}

void ChipConnection::read_status_flags(const StatusFrame &status)
{
    chip_status_.status_ext = false;
    if (!status.has_flags)
        return;
    chip_status_.header_bit = (status.flags & header_flag) != 0;
    link_.header_sync = chip_status_.header_bit;
    chip_status_.ISP_size = without_boot_area(control_text(QStringLiteral("txtDevice")))
            ? qint16(0)
            : ISP_size_of_flags(status.flags);
    chip_status_.status_ext = true;
}

bool ChipConnection::read_information_for_chip_test()
{
    link_.MSComm1.discard_input();
    link_.MSComm1.discard_output();
    append(QStringLiteral("We are Reading Chip Lock./ 正在读加密位,双倍速,版本号"));
    return read_chip_information();
}

bool ChipConnection::read_chip_information()
{
    for (int attempt = 0; attempt < 4; ++attempt) {
        link_.read_MCU_info();
        if (link_.reply_OK || link_.stop_download)
            break;
    }
    if (link_.stop_download) {
        report_stop();
        return false;
    }
    if (link_.MCU_info_OK)
        return true;
    report_handshake_failed(true);
    return false;
}

bool ChipConnection::search_baud(qint32 &baud, qint32 &N, qint16 &double_baud)
{
    const qint32 clock = qint32(round_half_even(link_.MCU_clock_Hz));
    qint16 MaxNo = 100;
    int passes = 0;
    bool answered = false;
    while (!answered && MaxNo > 0 && passes < 4) {
        N = link_.calculate_baud(clock, MaxNo, baud, link_.baud_error, double_baud);
        ++passes;
        if (N < 0)
            break; // no rate fits the clock: there is nothing to offer the chip
        if (!link_.MSComm1.is_open())
            link_.MSComm1.open();
        if (N <= 1)
            MaxNo = 0; // the slowest count: this pass is the last
        const quint8 H = reload_H(N, double_baud);
        const quint8 L = reload_L(N);
        link_.clear_comm_buffers();
        for (int attempt = 0; attempt < 3 && !answered && !link_.stop_download; ++attempt) {
            link_.delay_ms(150);
            answered = link_.test_new_baud(QString::number(baud), H, L);
        }
        if (link_.stop_download) {
            report_stop();
            return false;
        }
        if (!answered)
            MaxNo = qint16(qMax(0, MaxNo - 1)); // the next pass starts below this rate
    }
    if (link_.stop_download) {
        report_stop();
        return false;
    }
    if (!answered) {
        report_handshake_failed(true);
        return false;
    }
    return true;
}

bool ChipConnection::switch_baud(qint32 baud, qint32 N, qint16 double_baud)
{
    const quint8 H = reload_H(N, double_baud);
    const quint8 L = reload_L(N);
    chip_status_.baud_L = L;
    chip_status_.baud_H = H;
    link_.clear_comm_buffers();
    bool switched = false;
    for (int attempt = 0; attempt < 3 && !switched && !link_.stop_download; ++attempt) {
        // At a highest rate of 1200 the line stays at the handshake rate: nothing to switch.
        if (control_text(QStringLiteral("cobBaudMax")).left(4) == link_.handshake_baud)
            switched = true;
        else
            switched = link_.set_new_baud(QString::number(baud), H, L);
    }
    if (link_.stop_download) {
        report_stop();
        return false;
    }
    link_.clear_comm_buffers();
    if (!switched) {
        report_handshake_failed(true);
        return false;
    }
    return true;
}

quint8 ChipConnection::reload_H(qint32 N, qint16 double_baud) const
{
    if (uses_timer_modes(selected_MCU_.family))
        return quint8(double_baud);
    return quint8((65536 - N) / 256);
}

quint8 ChipConnection::reload_L(qint32 N)
{
    return quint8((65536 - N) % 256);
}
