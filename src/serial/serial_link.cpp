#include "serial/serial_link.h"
#include "platform/port_indicator.h"
#include "records/form_flags.h"
#include "serial/line_choices.h"
#include "serial/wait.h"

#include <QCoreApplication>

#include <utility>

SerialLink::SerialLink(const MCU_info &selected_MCU, MCU_status &chip_status, FormFlags &flags,
                       const LineChoices &choices, MessagePane &textMsg, Beeper &beeper,
                       PortIndicator &port_indicator)
    : selected_MCU_(selected_MCU),
      chip_status_(chip_status),
      flags_(flags),
      choices_(choices),
      textMsg_(textMsg),
      beeper_(beeper),
      port_indicator_(port_indicator)
{
    QObject::connect(&MSComm1, &ComPort::received, [this] { on_port_received(); });
    QObject::connect(&MSComm1, &ComPort::failed, [this] { port_failed_ = true; });
    QObject::connect(&MSComm1, &ComPort::lost, [this](const QString &reason) {
        port_indicator_.show_open(false); // the port closed itself
        lose_port(reason);
    });

    const auto one_shot = [](FormTimer &timer, std::function<void()> then = {}) {
        QObject::connect(&timer, &FormTimer::tick, [&timer, then] {
            timer.set_enabled(false);
            if (then)
                then();
        });
    };
    one_shot(Timer1);
    one_shot(Timer4, [this] {
        if (hooks.unload_main_window)
            hooks.unload_main_window();
    });
    one_shot(Timer6);
    one_shot(Timer7);
    one_shot(Timer8);
    one_shot(Timer10);
    one_shot(Timer_beep);
    QObject::connect(&Timer9, &FormTimer::tick, [this] { Timer9_Timer(); });
}

void SerialLink::on_port_received()
{
    follow_chip_header();
    // The port does not signal again for bytes that come while this runs: read until none
    // wait.
    while (MSComm1.bytes_waiting() > 0)
        rx_.MSComm1_OnComm(MSComm1.read_all());
}

void SerialLink::lose_port(const QString &reason)
{
    port_failed_ = true;
    if (!flags_.port_failure.isEmpty())
        return;
    flags_.port_failure = reason;
    flags_.stop_download = true;
}

void SerialLink::follow_chip_header()
{
    // The offline board is no chip: its replies are taken with or without 46 B9 in front
    // (the handler skips what comes before the 68), whatever the last chip said.
    const bool wanted = chip_status_.header_bit && !rx_.CRC_mode;
    if (rx_.header_sync == wanted)
        return;
    rx_.header_sync = wanted;
    rx_.header1_seen = false;
    rx_.header2_seen = false;
}

void SerialLink::begin_exchange()
{
    port_failed_ = false;
    rx_.Timer2_expired = false;
}

void SerialLink::arm(FormTimer &timer, int ms)
{
    timer.set_enabled(false);
    timer.set_interval(ms);
    timer.set_enabled(true);
}

ExchangeResult SerialLink::await_reply(const FormTimer &timer)
{
    wait_until([&] {
        return !timer.enabled() || rx_.reply_OK || flags_.stop_download
                || (rx_.CRC_mode && rx_.Timer2_expired);
    });
    return result(rx_.reply_OK, flags_.stop_download);
}

ExchangeResult SerialLink::await_DEMO_reply(const FormTimer &timer)
{
    // Both Stop buttons end the ISP-DEMO road: its own and the ordinary one, which closes the
    // port under it.
    const auto stopped = [this] { return flags_.DEMO_stop || flags_.stop_download; };
    wait_until([&] { return !timer.enabled() || rx_.DEMO_reply_OK || stopped(); });
    return result(rx_.DEMO_reply_OK, stopped());
}

ExchangeResult SerialLink::result(bool reply, bool stop) const
{
    if (reply)
        return {ExchangeOutcome::reply, received_frame()};
    if (stop)
        return {ExchangeOutcome::stopped, {}};
    if (port_failed_)
        return {ExchangeOutcome::port_failure, {}};
    if (rx_.Timer2_expired)
        return {ExchangeOutcome::bad_check, {}};
    return {ExchangeOutcome::time_out, {}};
}

QByteArray SerialLink::received_frame() const
{
    const int held = qBound(0, rx_.rx_count, ReceiveDispatcher::rx_buffer_size);
    return QByteArray(reinterpret_cast<const char *>(rx_.rx_buffer.data()), held);
}

void SerialLink::yield_if_sending()
{
    if (MSComm1.bytes_to_write() > 0)
        QCoreApplication::processEvents();
}

bool SerialLink::write_frame(const QByteArray &frame)
{
    // After a stop, and so after a lost port, nothing more goes on the line.
    if (flags_.stop_download)
        return false;
    // A port that cannot take it loses the frame; the wait tells the rest.
    const bool written = MSComm1.write(frame) == frame.size();
    if (!written)
        port_failed_ = true;
    if (after_write_)
        std::exchange(after_write_, nullptr)();
    return written;
}

bool SerialLink::rate_switch_due() const
{
    return choices_.highest_rate().left(4) != handshake_baud_;
}

void SerialLink::begin_download_receive()
{
    rx_.begin_download_receive();
}

void SerialLink::stop_download_receive()
{
    rx_.stop_download_receive();
}

bool SerialLink::DEMO_frames() const
{
    return rx_.DEMO_frames;
}

void SerialLink::set_CRC_mode(bool on)
{
    rx_.CRC_mode = on;
    follow_chip_header();
}
