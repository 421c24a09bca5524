/*
 * Joins a ComPort to a DebugFrameAssembler. The assembler's callbacks write to this port and
 * restart or stop TimerDebug, and each received read goes to the ring and the assembler.
 * TimerDebug's tick drives resend requests. Closing or losing the port resets the assembler, so no
 * frame or countdown outlives the connection.
 */
#include "terminal/assistant_port.h"

AssistantPort::AssistantPort(QObject *parent)
    : QObject(parent), assembler_({[this](const QByteArray &bytes) { write(bytes); },
                                   [this] {
                                       // Stopping before starting makes the countdown begin afresh
                                       // from now, even when it already runs.
                                       TimerDebug.set_enabled(false);
                                       TimerDebug.set_enabled(true);
                                   },
                                   [this] { TimerDebug.set_enabled(false); }})
{
    connect(&port_, &ComPort::received, this, &AssistantPort::MSComm1_OnComm);
    connect(&port_, &ComPort::lost, this, [this](const QString &reason) {
        assembler_.reset(); // the port closed itself: as for a close, no request follows
        emit lost(reason);
    });
    connect(&TimerDebug, &FormTimer::tick, this, [this] { assembler_.TimerDebug_Timer(); });
}

bool AssistantPort::open(const QString &device, const QString &settings, QString &error)
{
    // Closing first also resets the assembler, so a half-received frame from the old device is
    // forgotten.
    close();
    port_.set_device(device);
    if (!port_.set_settings(settings, &error))
        return false;
    return port_.open(&error);
}

void AssistantPort::close()
{
    port_.close();
    assembler_.reset();
}

bool AssistantPort::write(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return true;
    if (!port_.is_open())
        return false;
    // A write that finds the device gone closes the port before it returns.
    return port_.write(bytes) == bytes.size() && port_.is_open();
}

void AssistantPort::MSComm1_OnComm()
{
    bool any = false;
    // Reading repeats while bytes wait, so bytes arriving during the loop join this event; an
    // empty read ends it.
    while (port_.bytes_waiting() > 0) {
        const QByteArray read = port_.read_all();
        if (read.isEmpty())
            break;
        any = true;
        ring.put(read);
        assembler_.receive(read);
    }
    // The display pass is scheduled only when something actually arrived.
    if (any)
        TimerDebugDisplay.set_enabled(true);
}
