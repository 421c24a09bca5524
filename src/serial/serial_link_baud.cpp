// The rate negotiation: watchdog pin, rate calculation, rate test and rate set.
#include "platform/vb_number.h"
#include "serial/baud_calculation.h"
#include "serial/baud_frames.h"
#include "serial/serial_link.h"

namespace {

QString line_settings(const QString &rate)
{
    return rate.trimmed() + QStringLiteral(",n,8,1");
}

} // namespace

qint32 SerialLink::calculate_baud(qint32 crystal_frequency, qint16 &MaxNo, qint32 &baud,
                                  float &errNumb, qint16 &double_baud)
{
    qint32 max_rate = 0;
    assign_rounded(val(control_text(QStringLiteral("cobBaudMax"))), max_rate);
    return ::calculate_baud(crystal_frequency, MaxNo, baud, errNumb, double_baud,
                            selected_MCU_.family, max_rate);
}

bool SerialLink::send_extern_WDT_address()
{
    const QString option = QStringLiteral("opt_ISP_DEMO_WDT");
    if (!control_value(option, 1))
        return true;
    if (!MSComm1.is_open())
        MSComm1.open();
    for (int attempt = 0; attempt < 3; ++attempt) {
        rx_count = 0;
        reply_OK = false;
        delay_ms(5);
        const QString pin = control_text(QStringLiteral("comb_WDT"));
        write_frame(WDT_address_frame(WDT_pin_address(control_value(option, 1), pin)));
        yield_if_sending();
        delay_ms(3);
        arm(Timer7, 500);
        reply_wait(Timer7, reply_OK, stop_download);
        if (reply_OK)
            return true;
    }
    close_COM_port();
    return false;
}

bool SerialLink::switch_port_settings(const QString &settings)
{
    // On the open port the frame just written drains at the old rate, then the rate changes
    // in place. A closed port (Stop) only keeps the text: it stays closed.
    const bool was_open = MSComm1.is_open();
    return MSComm1.set_settings(settings) && was_open;
}

bool SerialLink::test_new_baud(const QString &new_baud, quint8 newBaud_H, quint8 newBaud_L)
{
    const double working_clock = chip_status_.double_speed ? MCU_clock_Hz / 2.0 : MCU_clock_Hz;
    clear_comm_buffers();
    const bool TL = control_value(QStringLiteral("cheTL"));
    const quint8 step = clock_step(selected_MCU_.family, working_clock);
    const quint8 timing = test_timing_byte(working_clock, TL);
    if (!MSComm1.is_open())
        MSComm1.open();
    rx_count = 0;
    reply_OK = false;
    delay_ms(5);
    expect_reply = true;
    reply_OK = false;
    write_frame(baud_test_frame(newBaud_H, newBaud_L, timing, step));
    yield_if_sending();
    delay_ms(3);

    // The chip answers at the offered rate: listen there, then go back.
    const QString entry_settings = MSComm1.settings();
    const bool switching = rate_switch_due() && !TL;
    const bool listening = !switching || switch_port_settings(line_settings(new_baud));
    if (listening) {
        arm(Timer7, 950);
        reply_wait(Timer7, reply_OK, stop_download);
    }
    if (switching)
        switch_port_settings(entry_settings);
    // A rate the port cannot take was never offered to the chip's answer.
    return listening && reply_OK;
}

bool SerialLink::set_new_baud(const QString &new_baud, quint8 newBaud_H, quint8 newBaud_L)
{
    rx_count = 0;
    reply_OK = false;
    delay_ms(1);
    write_frame(baud_set_frame(newBaud_H, newBaud_L, set_timing_byte(val(new_baud), MCU_clock_Hz)));
    yield_if_sending();
    delay_ms(3);
    // From here on the link runs at the new rate, answered or not.
    if (rate_switch_due() && !switch_port_settings(line_settings(new_baud)))
        return false;
    arm(Timer8, 800);
    reply_wait(Timer8, reply_OK, stop_download);
    return reply_OK;
}

void SerialLink::set_double_speed_baud_reload()
{
    ::set_double_speed_baud_reload(chip_status_);
}
