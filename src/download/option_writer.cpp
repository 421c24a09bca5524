#include "download/option_writer.h"
#include "download/download_choices.h"
#include "download/option_frame.h"
#include "options/option_byte_engine.h"
#include "platform/message_pane.h"
#include "platform/time_text.h"
#include "platform/vb_number.h"
#include "records/form_flags.h"
#include "records/mcu_family.h"
#include "records/mcu_info.h"
#include "records/mcu_status.h"
#include "serial/serial_link.h"

#include <QStringList>

#include <cmath>

namespace {

// The wait for the acknowledgement of families 2, 3, 4 and 6.
constexpr int ack_timeout_ms = 500;
// A chip of family 3, 4 or 6 answers 81 to have the option frame sent again. It gets at most
// six such frames in one write, the attempts a page of the program gets when the chip refuses
// its frames; a chip that asks for ever does not hold the port for ever.
constexpr int max_frames_answered_81 = 6;
// Family 0 waits for its acknowledgement as long as frame and reply take on the line at the
// port's rate, plus this margin; the reply is at most 8 bytes (46 B9 and a 6-byte frame).
constexpr int family0_margin_ms = 50;
constexpr int reply_bytes = 8;

const QString config_OK = QStringLiteral("Config option OK. / 设置选项成功。");
const QString watchdog_not_written = QStringLiteral(
        "The watchdog settings need firmware 3.7 or later and were not written. / "
        "看门狗设置需要 3.7 或更高版本的固件, 未写入。");

} // namespace

OptionWriter::OptionWriter(SerialLink &link, MCU_status &chip_status,
                           const MCU_info &selected_MCU, OptionByteEngine &options,
                           MessagePane &textMsg, const DownloadChoices &choices,
                           const FormFlags &flags)
    : link_(link),
      chip_status_(chip_status),
      selected_MCU_(selected_MCU),
      options_(options),
      textMsg_(textMsg),
      choices_(choices),
      flags_(flags)
{
}

StageOutcome OptionWriter::write_options()
{
    switch (selected_MCU_.family) {
    case 0: return write_family0();
    case 2: return write_family2();
    case 3:
    case 4: {
        const StageOutcome written = write_acknowledged({2, 3, 8, 10, 11}, 2);
        // The chip got 255 for the watchdog byte: what the panel chose there is not in it.
        if (written == StageOutcome::done && firmware_without_watchdog_byte()
            && options_.OptionBytes[0][3] != 255)
            report(watchdog_not_written);
        return written;
    }
    case 6: return write_acknowledged({0, 3, 4, 8, 10, 11}, 3);
    default: return StageOutcome::done;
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
    qint16 byte = half_clock_models.contains(choices_.model_text()) ? 0x20 : 0x40;
    if (choices_.double_speed_chosen())
        byte |= 0x08;
    return byte;
}

bool OptionWriter::firmware_without_watchdog_byte() const
{
    return has_five_option_bytes(selected_MCU_.family) && val(chip_status_.firmware_version) <= 3.6;
}

StageOutcome OptionWriter::show_config_option_error()
{
    // A Stop (or a lost port) ends the write as every stopped stage ends, not as a chip that
    // refused its options.
    if (link_.report_stop_if_raised())
        return StageOutcome::stopped;
    link_.beep_times(3);
    report(QStringLiteral("Config option are error! / 设置选项失败。"));
    return StageOutcome::failed;
}

StageOutcome OptionWriter::write_family0()
{
    const QByteArray frame = option_frame(QByteArray(1, char(get_family0_option_byte())));
    link_.open_COM_port();
    const int timeout = family0_ack_timeout(frame);
    // Nothing earlier passes for the acknowledgement: a Stop may keep the frame from going out.
    ExchangeResult acknowledgement;
    for (int i = 0; i < 3 && !flags_.stop_download; ++i) {
        acknowledgement = attempt(frame, timeout);
        if (acknowledgement.answered())
            break;
    }
    if (acknowledgement.answered() && link_.read_MCU_info().answered()) {
        const QString end = QStringLiteral(" (End: ") + now_text() + QLatin1Char(')');
        report(choices_.double_speed_chosen()
                       ? QStringLiteral("Lock Chip, set 6 Clock OK/双倍速成功") + end
                       : end);
        return StageOutcome::done;
    }
    if (link_.report_stop_if_raised()) // a stop, as in show_config_option_error
        return StageOutcome::stopped;
    link_.beep_times(3);
    textMsg_.append_line(QStringLiteral("Config option are error!"));
    report(QStringLiteral("设置选项失败。"));
    return StageOutcome::failed;
}

StageOutcome OptionWriter::write_family2()
{
    options_.calculate_option_bytes();
    const OptionByteColumn wanted = options_.OptionBytes[0];
    if ((wanted[8] & 0xEF) != 0 && (wanted[8] & 0xF7) != 0 && chip_holds({1}, wanted))
        return skip_write();
    // The new options choose the speed the chip runs at, and so the reload of its rate.
    const bool double_speed = val(options_.option_state[0]) > 0; // Double_speed_YES
    QByteArray body = bytes_of({1}, wanted);
    body.append(char(double_speed ? chip_status_.baud_H_alt : chip_status_.baud_H));
    body.append(char(double_speed ? chip_status_.baud_L_alt : chip_status_.baud_L));
    body.append(bytes_of({8}, wanted));
    const QByteArray frame = option_frame(body);

    link_.open_COM_port();
    for (int series = 0; series < 2 && !flags_.stop_download; ++series) {
        bool acknowledged = false;
        for (int i = 0; i < 2 && !flags_.stop_download && !acknowledged; ++i)
            acknowledged = attempt(frame, ack_timeout_ms).answered();
        if (!acknowledged)
            continue;
        if (!link_.read_MCU_info().answered())
            break;
        if (chip_holds({1}, wanted)) {
            report(config_OK);
            return StageOutcome::done;
        }
    }
    // No acknowledgement, no read-back, or the chip still reports other options after the
    // second series: the options are not what the panel says.
    return show_config_option_error();
}

StageOutcome OptionWriter::write_acknowledged(const QList<int> &elements, int oscillator_byte)
{
    options_.calculate_option_bytes();
    OptionByteColumn wanted = options_.OptionBytes[0];
    if (firmware_without_watchdog_byte())
        wanted[3] = 255;
    const bool chip_on_external = (chip_status_.ChipOptionBytes[oscillator_byte] & 0x02) != 0;
    if (chip_on_external && chip_holds(elements, wanted))
        return skip_write();
    const bool external = (wanted[oscillator_byte] & 0x02) != 0;
    const QByteArray frame =
            option_frame(bytes_of(elements, wanted) + clock_field(external, chip_status_.clock_Hz));

    link_.clear_comm_buffers();
    link_.open_COM_port();
    bool accepted = false;
    int answered_81 = 0;
    for (int series = 0; series < 2 && !accepted && answered_81 < max_frames_answered_81
         && !flags_.stop_download;
         ++series) {
        for (int i = 0; i < 2 && !flags_.stop_download; ++i) {
            const ExchangeResult answer = attempt(frame, ack_timeout_ms);
            if (!answer.answered())
                continue;
            if (answer.at(3) == 0x80) {
                accepted = true;
                break;
            }
            if (answer.at(3) == 0x81) {
                if (++answered_81 == max_frames_answered_81)
                    break;
                i = 0; // send again: exactly one more attempt is due after every 81
            }
        }
    }
    if (!accepted || !link_.read_MCU_info().answered())
        return show_config_option_error();
    // Firmware below 3.15 does not report options that can be compared.
    if (chip_status_.firmware_version_index() < 32)
        return StageOutcome::done;
    // Compared with what was sent: on firmware up to 3.6 that is 255 in byte 3.
    if (!chip_holds(elements, wanted))
        return show_config_option_error();
    report(config_OK);
    return StageOutcome::done;
}

ExchangeResult OptionWriter::attempt(const QByteArray &frame, int timeout_ms)
{
    link_.clear_comm_buffers();
    return link_.send_frame_and_wait(frame, timeout_ms);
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

StageOutcome OptionWriter::skip_write()
{
    link_.finish_download();
    return StageOutcome::done;
}

int OptionWriter::family0_ack_timeout(const QByteArray &frame) const
{
    const double baud = val(link_.port_settings().section(QLatin1Char(','), 0, 0));
    const double line_ms = baud > 0 ? (frame.size() + reply_bytes) * 10 * 1000.0 / baud : 0;
    return int(std::ceil(line_ms)) + family0_margin_ms;
}

void OptionWriter::report(const QString &line)
{
    textMsg_.append_line(line);
    textMsg_.scroll_to_end();
}
