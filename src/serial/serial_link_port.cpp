// Opening, closing and flushing the download port.
#include "serial/serial_link.h"
#include "platform/port_indicator.h"

bool SerialLink::open_COM_port()
{
    close_COM_port();
    MSComm1.set_device(control_text(QStringLiteral("combCommPort")));
    for (int attempt = 0; attempt < 3 && !MSComm1.is_open(); ++attempt)
        MSComm1.open();
    if (!MSComm1.is_open())
        return false;
    port_indicator_.show_open(true);
    return true;
}

int SerialLink::try_open_COM_port()
{
    MSComm1.close();
    MSComm1.set_device(control_text(QStringLiteral("combCommPort")));
    return MSComm1.open() ? 0 : -1;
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
    } else if (!stop_download && MSComm1.open()) {
        MSComm1.read_all();
        // At a highest rate of 1200 after a handshake the port stays open for the exchange.
        if (rate_switch_due())
            MSComm1.close();
    }
    ReceiveDispatcher::clear_comm_buffers();
}

void SerialLink::init_COM_binary()
{
    // The port is binary, passes zero bytes on and signals every arrival from the start;
    // what is left is the flush.
    discard_queues();
}
