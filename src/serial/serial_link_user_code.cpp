// The line of the user-code bytes and of the ISP-DEMO exchange, at settings of their own.
#include "platform/port_indicator.h"
#include "records/form_flags.h"
#include "serial/line_choices.h"
#include "serial/serial_link.h"
#include "serial/wait.h"

bool SerialLink::open_COM_port_at(const QString &settings, QString &reason)
{
    close_COM_port();
    if (flags_.stop_download)
        return false; // stopped, or the port was found gone as it closed
    MSComm1.set_device(choices_.port_path());
    const bool opened = MSComm1.set_settings(settings, &reason) && MSComm1.open(&reason);
    discard_queues();
    if (!opened)
        return false;
    port_indicator_.show_open(true);
    return true;
}

void SerialLink::send_user_code(const QByteArray &bytes)
{
    if (MSComm1.is_open()) {
        await_output_drained();
        if (!bytes.isEmpty())
            write_frame(bytes);
        await_output_drained();
    }
    delay_ms(20);
}

void SerialLink::await_output_drained()
{
    // The driver's queue empties without an event: look again every few milliseconds.
    const auto drained = [this] {
        return !MSComm1.is_open() || MSComm1.bytes_to_write() == 0 || flags_.DEMO_stop
                || flags_.stop_download;
    };
    while (!drained())
        wait_until(drained, 5);
}
