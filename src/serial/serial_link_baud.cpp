// The rate negotiation: watchdog pin, rate calculation, rate test and rate set.
#include "platform/vb_number.h"
#include "records/form_flags.h"
#include "serial/baud_calculation.h"
#include "serial/baud_frames.h"
#include "serial/line_choices.h"
#include "serial/serial_link.h"

namespace {

// Builds a port settings string from the trimmed rate text with no parity, 8 data bits and 1 stop
// bit, e.g. " 9600" gives "9600,n,8,1".
QString line_settings(const QString &rate)
{
    return rate.trimmed() + QStringLiteral(",n,8,1");
}

} // namespace

qint32 SerialLink::calculate_baud(qint32 crystal_frequency, qint16 &MaxNo, qint32 &baud,
                                  float &errNumb, qint16 &double_baud)
{
    // The highest rate choice is parsed with val and rounded into an integer, then passed with the
    // selected MCU family to the free function of the same name, which receives MaxNo, baud,
    // errNumb and double_baud by reference.
    qint32 max_rate = 0;
    assign_rounded(val(choices_.highest_rate()), max_rate);
    return ::calculate_baud(crystal_frequency, MaxNo, baud, errNumb, double_baud,
                            selected_MCU_.family, max_rate);
}

ExchangeResult SerialLink::send_extern_WDT_address()
{
    // Without an external WDT chosen, this returns a reply outcome with no data at once, so the
    // caller goes on as if the chip had answered.
    if (!choices_.external_WDT())
        return {ExchangeOutcome::reply, {}};
    open_if_closed();
    ExchangeResult answer;
    // Up to three attempts. Each one resets the receive count and reply flag, writes the pin frame
    // and waits up to 500 ms on Timer7. The first answer returns with the port still open. After
    // three misses, or a Stop, the port is closed and the last result is returned.
    for (int attempt = 0; attempt < 3 && !flags_.stop_download; ++attempt) {
        begin_exchange();
        rx_.rx_count = 0;
        rx_.reply_OK = false;
        delay_ms(5);
        const quint8 pin = WDT_pin_address(choices_.external_WDT(), choices_.WDT_pin());
        write_frame(WDT_address_frame(pin));
        yield_if_sending();
        delay_ms(3);
        arm(Timer7, 500);
        answer = await_reply(Timer7);
        if (answer.answered())
            return answer;
    }
    close_COM_port();
    return answer;
}

bool SerialLink::switch_port_settings(const QString &settings)
{
    // On the open port the frame just written drains at the old rate, then the rate changes
    // in place. A closed port (Stop) only keeps the text: it stays closed.
    const bool was_open = MSComm1.is_open();
    // set_settings runs even on a closed port, so the text is kept there. The result is true only
    // when the settings took and the port was open.
    return MSComm1.set_settings(settings) && was_open;
}

ExchangeResult SerialLink::test_new_baud(const QString &new_baud, quint8 newBaud_H,
                                         quint8 newBaud_L)
{
    const double clock = chip_status_.clock_Hz;
    // In double-speed mode the clock is halved before it is used, e.g. 22118400 Hz gives 11059200
    // Hz for clock_step and test_timing_byte.
    const double working_clock = chip_status_.double_speed ? clock / 2.0 : clock;
    clear_comm_buffers();
    begin_exchange();
    const bool TL = choices_.TL();
    const quint8 step = clock_step(selected_MCU_.family, working_clock);
    const quint8 timing = test_timing_byte(working_clock, TL);
    open_if_closed();
    rx_.rx_count = 0;
    rx_.reply_OK = false;
    delay_ms(5);
    rx_.expect_reply = true;
    rx_.reply_OK = false;
    write_frame(baud_test_frame(newBaud_H, newBaud_L, timing, step));
    yield_if_sending();
    delay_ms(3);

    // The chip answers at the offered rate: listen there, then go back.
    const QString entry_settings = MSComm1.settings();
    // With TL set, the port never changes rate and listens at its current setting.
    const bool switching = rate_switch_due() && !TL;
    const bool listening = !switching || switch_port_settings(line_settings(new_baud));
    // If the switch fails, this stays port_failure, unless Stop was raised, which turns it into
    // stopped.
    ExchangeResult answer{ExchangeOutcome::port_failure, {}};
    if (listening) {
        arm(Timer7, 950);
        answer = await_reply(Timer7);
    } else if (flags_.stop_download) {
        answer.outcome = ExchangeOutcome::stopped;
    }
    // The entry settings come back whether or not the chip answered, so the next exchange runs at
    // the old rate. The result of this restore is not checked.
    if (switching)
        switch_port_settings(entry_settings);
    return answer;
}

ExchangeResult SerialLink::set_new_baud(const QString &new_baud, quint8 newBaud_H,
                                        quint8 newBaud_L)
{
    begin_exchange();
    rx_.rx_count = 0;
    rx_.reply_OK = false;
    delay_ms(1);
    const double clock = chip_status_.clock_Hz;
    write_frame(baud_set_frame(newBaud_H, newBaud_L, set_timing_byte(val(new_baud), clock)));
    yield_if_sending();
    delay_ms(3);
    // From here on the link runs at the new rate, answered or not.
    if (rate_switch_due() && !switch_port_settings(line_settings(new_baud)))
        return {flags_.stop_download ? ExchangeOutcome::stopped : ExchangeOutcome::port_failure,
                {}};
    // The acknowledgement is awaited for up to 800 ms on Timer8, at the new rate when a switch was
    // due.
    arm(Timer8, 800);
    return await_reply(Timer8);
}
