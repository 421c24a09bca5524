// Opening, closing and flushing the download port, and the handshake's line.
#include "platform/message_pane.h"
#include "platform/port_indicator.h"
#include "records/form_flags.h"
#include "serial/line_choices.h"
#include "serial/serial_link.h"
#include "serial/wait.h"

namespace {

const QString handshake_settings =
        QString::number(SerialLink::handshake_rate) + QStringLiteral(",n,8,1");
constexpr int sync_period_ms = 10;
// The shortest status frame there is (Len 24: the clock counts and no more). A shorter frame
// that comes during the sync is a late answer to an earlier command, such as an erase that
// finished after a Stop.
constexpr int shortest_status_frame = 24;

} // namespace

bool SerialLink::open_COM_port()
{
    close_COM_port();
    if (flags_.stop_download)
        return false; // Stop closed the port, or it is gone: it stays closed
    MSComm1.set_device(choices_.port_path());
    QString reason;
    for (int attempt = 0; attempt < 3 && !MSComm1.is_open(); ++attempt)
        MSComm1.open(&reason);
    if (!MSComm1.is_open()) {
        lose_port(reason);
        return false;
    }
    port_indicator_.show_open(true);
    return true;
}

int SerialLink::try_open_COM_port()
{
    MSComm1.close();
    if (flags_.stop_download)
        return -1;
    MSComm1.set_device(choices_.port_path());
    return MSComm1.open() ? 0 : -1;
}

void SerialLink::open_if_closed()
{
    if (!MSComm1.is_open() && !flags_.stop_download)
        MSComm1.open();
}

bool SerialLink::close_COM_port()
{
    for (int attempt = 0; attempt < 3 && MSComm1.is_open(); ++attempt)
        MSComm1.close();
    const bool still_open = MSComm1.is_open();
    port_indicator_.show_open(false);
    return still_open;
}

void SerialLink::close_COM_port_at_exit()
{
    for (int attempt = 0; attempt < 2 && MSComm1.is_open(); ++attempt)
        MSComm1.close();
}

bool SerialLink::is_open() const
{
    return MSComm1.is_open();
}

QString SerialLink::port_settings() const
{
    return MSComm1.settings();
}

void SerialLink::discard_queues()
{
    MSComm1.discard_input();
    MSComm1.discard_output();
}

void SerialLink::clear_comm_buffers()
{
    discard_queues();
    if (MSComm1.is_open()) {
        MSComm1.read_all();
    } else if (!flags_.stop_download && MSComm1.open()) {
        MSComm1.read_all();
        // At a highest rate of 1200 after a handshake the port stays open for the exchange.
        if (rate_switch_due())
            MSComm1.close();
    }
    rx_.clear_comm_buffers();
}

void SerialLink::init_COM_binary()
{
    // The port is binary, passes zero bytes on and signals every arrival from the start;
    // what is left is the flush.
    discard_queues();
}

bool SerialLink::open_handshake_port(QString &reason)
{
    handshake_baud_ = QString::number(handshake_rate);
    clear_comm_buffers();
    close_COM_port();
    if (flags_.stop_download)
        return false; // stopped, or the port was found gone as it closed

    // A port that cannot be chosen or set up is reported as one that cannot be opened.
    MSComm1.set_device(choices_.port_path());
    rx_.reply_OK = false;
    const bool opened = MSComm1.set_settings(handshake_settings, &reason) && MSComm1.open(&reason);
    discard_queues();
    if (!opened)
        return false;
    port_indicator_.show_open(true);
    follow_chip_header(); // the status frame comes without 46 B9
    disarm_connection_hints();
    arm_connection_hints(); // if no chip answers for a while
    return true;
}

ExchangeResult SerialLink::sync_with_boot_loader()
{
    static const QByteArray sync("\x7F\x7F", 2);
    begin_exchange();
    rx_.expect_reply = true;
    Timer7.set_enabled(false);
    Timer7.set_interval(sync_period_ms);
    // A powered chip answers the sync once; until then it goes out every period, for as long
    // as the user waits.
    bool told_no_greeting = false;
    while (!rx_.reply_OK && !flags_.stop_download) {
        write_frame(sync);
        Timer7.set_enabled(true);
        wait_until([this] { return !Timer7.enabled() || rx_.reply_OK || flags_.stop_download; });
        // A chip that answers with something else is no silent line: the user should look at
        // the chip, not at the cable.
        if (rx_.reply_OK && drop_frames_shorter_than(shortest_status_frame) && !rx_.reply_OK
            && !told_no_greeting) {
            told_no_greeting = true;
            textMsg_.append_line(QStringLiteral(
                    "The MCU answers, but not with its greeting: check the MCU. / "
                    "MCU 有应答, 但不是握手信息: 请检查 MCU。"));
            textMsg_.scroll_to_end();
        }
    }
    if (flags_.stop_download)
        return {ExchangeOutcome::stopped, {}};
    const ExchangeResult status{ExchangeOutcome::reply, received_frame()};
    discard_queues();
    MSComm1.set_settings(handshake_settings);
    disarm_connection_hints();
    return status;
}

bool SerialLink::drop_frames_shorter_than(int length)
{
    bool dropped = false;
    while (rx_.reply_OK) {
        const QByteArray frame = received_frame();
        const int len = quint8(frame.at(1)) * 256 + quint8(frame.at(2));
        if (len >= length)
            break;
        // What came behind it in the same read (the greeting itself) is looked at on its own.
        rx_.clear_comm_buffers();
        rx_.MSComm1_OnComm(frame.mid(len));
        dropped = true;
    }
    return dropped;
}
