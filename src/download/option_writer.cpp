#include "download/option_writer.h"
#include "download/option_frame.h"
#include "options/option_byte_engine.h"
#include "platform/control_access.h"
#include "platform/message_pane.h"
#include "platform/time_text.h"
#include "platform/vb_number.h"
#include "records/mcu_family.h"
#include "records/mcu_info.h"
#include "records/mcu_status.h"
#include "serial/serial_link.h"

#include <QStringList>

#include <cmath>

namespace {

// The wait for the acknowledgement of families 2, 3, 4 and 6.
constexpr int ack_timeout_ms = 500;
// Family 0 waits for its acknowledgement as long as frame and reply take on the line at the
// port's rate, plus this margin; the reply is at most 8 bytes (46 B9 and a 6-byte frame).
constexpr int family0_margin_ms = 50;
constexpr int reply_bytes = 8;

const QString config_OK = QStringLiteral("Config option OK. / 设置选项成功。");

} // namespace

OptionWriter::OptionWriter(SerialLink &link, MCU_status &chip_status,
                           const MCU_info &selected_MCU, OptionByteEngine &options,
                           MessagePane &textMsg, ControlAccess &controls)
    : link_(link),
      chip_status_(chip_status),
      selected_MCU_(selected_MCU),
      options_(options),
      textMsg_(textMsg),
      controls_(controls)
{
}

void OptionWriter::write_options()
{
    link_.MCU_info_OK = false;
    switch (selected_MCU_.family) {
    case 0: write_family0(); break;
    case 2: write_family2(); break;
    case 3:
    case 4: write_acknowledged({2, 3, 8, 10, 11}, 2); break;
    case 6: write_acknowledged({0, 3, 4, 8, 10, 11}, 3); break;
    default: break;
    }
}

qint16 OptionWriter::get_family0_option_byte() const
{
    if (!has_single_option_byte(selected_MCU_.family))
        return 255;
    static const QStringList half_clock_models = {
        QStringLiteral("QVX32K845BKH"),  QStringLiteral("QVX32K83BKH"),
        QStringLiteral("QVX32K81BKH"),   QStringLiteral("QVX32K89BKH"),
        QStringLiteral("QVX32WZ845BKH"), QStringLiteral("QVX32WZ83BKH"),
        QStringLiteral("QVX32WZ81BKH"),  QStringLiteral("QVX32WZ89BKH"),
    };
    const QString model = controls_.get(QStringLiteral("txtDevice"), -1, QStringLiteral("Text")).toString();
    qint16 byte = half_clock_models.contains(model) ? 0x20 : 0x40;
    if (double_speed_chosen())
        byte |= 0x08;
    return byte;
}

void OptionWriter::show_config_option_error()
{
    link_.beep_times(3);
    report(QStringLiteral("Config option are error! / 设置选项失败。"));
    link_.reply_OK = false;
}

void OptionWriter::write_family0()
{
    const QByteArray frame = option_frame(QByteArray(1, char(get_family0_option_byte())));
    link_.open_COM_port();
    const int timeout = family0_ack_timeout(frame);
    // What the last data frame left must not pass for the acknowledgement of an option
    // frame that a Stop kept from being sent.
    link_.reply_OK = false;
    for (int i = 0; i < 3 && !link_.stop_download; ++i) {
        attempt(frame, timeout);
        if (link_.reply_OK)
            break;
    }
    if (link_.reply_OK) {
        link_.read_MCU_info();
        if (link_.MCU_info_OK) {
            const QString end = QStringLiteral(" (End: ") + now_text() + QLatin1Char(')');
            report(double_speed_chosen() ? QStringLiteral("Lock Chip, set 6 Clock OK/双倍速成功") + end
                                         : end);
            return;
        }
    }
    link_.beep_times(3);
    textMsg_.append_line(QStringLiteral("Config option are error!"));
    report(QStringLiteral("设置选项失败。"));
    link_.reply_OK = false;
}

void OptionWriter::write_family2()
{
    options_.calculate_option_bytes();
    const OptionByteColumn wanted = options_.OptionBytes[0];
    if ((wanted[8] & 0xEF) != 0 && (wanted[8] & 0xF7) != 0 && chip_holds({1}, wanted)) {
        skip_write();
        return;
    }
    // The new options choose the speed the chip runs at, and so the reload of its rate.
    const bool double_speed = val(options_.option_state[0]) > 0; // Double_speed_YES
    QByteArray body = bytes_of({1}, wanted);
    body.append(char(double_speed ? chip_status_.baud_H_alt : chip_status_.baud_H));
    body.append(char(double_speed ? chip_status_.baud_L_alt : chip_status_.baud_L));
    body.append(bytes_of({8}, wanted));
    const QByteArray frame = option_frame(body);

    link_.open_COM_port();
    for (int series = 0; series < 2 && !link_.stop_download; ++series) {
        for (int i = 0; i < 2 && !link_.stop_download; ++i) {
            attempt(frame, ack_timeout_ms);
            if (link_.reply_OK)
                break;
        }
        if (!link_.reply_OK)
            continue;
        link_.read_MCU_info();
        if (!link_.MCU_info_OK)
            break;
        if (chip_holds({1}, wanted)) {
            report(config_OK);
            return;
        }
    }
    // No acknowledgement, no read-back, or the chip still reports other options after the
    // second series: the options are not what the panel says.
    show_config_option_error();
}

void OptionWriter::write_acknowledged(const QList<int> &elements, int oscillator_byte)
{
    options_.calculate_option_bytes();
    OptionByteColumn wanted = options_.OptionBytes[0];
    // Boot firmware of families 3 and 4 up to 3.6 is given 255 in option byte 3, whatever the
    // panel says.
    if (has_five_option_bytes(selected_MCU_.family) && val(chip_status_.firmware_version) <= 3.6)
        wanted[3] = 255;
    const bool chip_on_external = (chip_status_.ChipOptionBytes[oscillator_byte] & 0x02) != 0;
    if (chip_on_external && chip_holds(elements, wanted)) {
        skip_write();
        return;
    }
    const bool external = (wanted[oscillator_byte] & 0x02) != 0;
    const QByteArray frame =
            option_frame(bytes_of(elements, wanted) + clock_field(external, link_.MCU_clock_Hz));

    link_.clear_comm_buffers();
    link_.open_COM_port();
    bool accepted = false;
    for (int series = 0; series < 2 && !accepted && !link_.stop_download; ++series) {
        for (int i = 0; i < 2 && !link_.stop_download; ++i) {
            attempt(frame, ack_timeout_ms);
            if (!link_.reply_OK)
                continue;
            link_.reply_OK = false;
            const quint8 code = link_.rx_buffer[3];
            if (code == 0x80) {
                link_.reply_OK = true;
                accepted = true;
                break;
            }
            if (code == 0x81)
                i = 0; // send again: exactly one more attempt is due after every 81
        }
    }
    if (!accepted) {
        show_config_option_error();
        return;
    }
    link_.read_MCU_info();
    if (!link_.MCU_info_OK) {
        show_config_option_error();
        return;
    }
    // Firmware below 3.15 does not report options that can be compared.
    if (chip_status_.firmware_version_index() < 32)
        return;
    // Compared with what was sent: on firmware up to 3.6 that is 255 in byte 3.
    if (chip_holds(elements, wanted))
        report(config_OK);
    else
        show_config_option_error();
}

void OptionWriter::attempt(const QByteArray &frame, int timeout_ms)
{
    link_.clear_comm_buffers();
    link_.send_frame_and_wait(frame, timeout_ms);
}

bool OptionWriter::chip_holds(const QList<int> &elements, const OptionByteColumn &wanted) const
{
    for (const int i : elements)
        if (chip_status_.ChipOptionBytes[i] != wanted[i])
            return false;
    return true;
}

QByteArray OptionWriter::bytes_of(const QList<int> &elements, const OptionByteColumn &wanted)
{
    QByteArray bytes;
    for (const int i : elements)
        bytes.append(char(wanted[i]));
    return bytes;
}

void OptionWriter::skip_write()
{
    link_.MCU_info_OK = true;
    link_.finish_download();
    link_.reply_OK = true;
}

int OptionWriter::family0_ack_timeout(const QByteArray &frame) const
{
    const double baud = val(link_.MSComm1.settings().section(QLatin1Char(','), 0, 0));
    const double line_ms = baud > 0 ? (frame.size() + reply_bytes) * 10 * 1000.0 / baud : 0;
    return int(std::ceil(line_ms)) + family0_margin_ms;
}

bool OptionWriter::double_speed_chosen() const
{
    return controls_.get(QStringLiteral("Option0"), 0, QStringLiteral("Value")).toBool();
}

void OptionWriter::report(const QString &line)
{
    textMsg_.append_line(line);
    textMsg_.scroll_to_end();
}
