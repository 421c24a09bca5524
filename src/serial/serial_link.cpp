#include "serial/serial_link.h"
#include "platform/control_access.h"
#include "serial/wait.h"

#include <QCoreApplication>

SerialLink::SerialLink(const MCU_info &selected_MCU, MCU_status &chip_status,
                       ControlAccess &controls, MessagePane &textMsg, Beeper &beeper,
                       PortIndicator &port_indicator)
    : ReceiveDispatcher(controls),
      selected_MCU_(selected_MCU),
      chip_status_(chip_status),
      textMsg_(textMsg),
      beeper_(beeper),
      port_indicator_(port_indicator)
{
    QObject::connect(&MSComm1, &ComPort::received, [this] { on_port_received(); });

    const auto one_shot = [](FormTimer &timer, std::function<void()> then = {}) {
        QObject::connect(&timer, &FormTimer::tick, [&timer, then] {
            timer.set_enabled(false);
            if (then)
                then();
        });
    };
    one_shot(Timer1, [this] { Timer1_expired = true; });
    one_shot(Timer2, [this] { Timer2_expired = true; });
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
    // The port does not signal again for bytes that come while this runs: read until none
    // wait.
    while (MSComm1.bytes_waiting() > 0)
        MSComm1_OnComm(MSComm1.read_all());
}

void SerialLink::arm(FormTimer &timer, int ms)
{
    timer.set_enabled(false);
    timer.set_interval(ms);
    timer.set_enabled(true);
}

void SerialLink::reply_wait(const FormTimer &timer, const bool &reply, const bool &stop)
{
    wait_until([&] { return !timer.enabled() || reply || stop; });
}

void SerialLink::yield_if_sending()
{
    if (MSComm1.bytes_to_write() > 0)
        QCoreApplication::processEvents();
}

void SerialLink::write_frame(const QByteArray &frame)
{
    MSComm1.write(frame); // a port that cannot take it loses the frame; the time-out tells
}

bool SerialLink::rate_switch_due() const
{
    return control_text(QStringLiteral("cobBaudMax")).left(4) != handshake_baud;
}

QString SerialLink::control_text(const QString &name, int index) const
{
    return controls_.get(name, index, QStringLiteral("Text")).toString();
}

bool SerialLink::control_value(const QString &name, int index) const
{
    return controls_.get(name, index, QStringLiteral("Value")).toBool();
}
