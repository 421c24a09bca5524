#include "serial/com_port.h"
#include "serial/port_open_failure.h"

#include <QDeadlineTimer>
#include <QStringList>

#include <linux/serial.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

const char default_settings[] = "1200,n,8,1";

bool fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

bool parse_parity(const QString &field, QSerialPort::Parity &out)
{
    if (field.size() != 1)
        return false;
    switch (field.at(0).toLower().unicode()) {
    case u'n': out = QSerialPort::NoParity; return true;
    case u'e': out = QSerialPort::EvenParity; return true;
    case u'o': out = QSerialPort::OddParity; return true;
    case u'm': out = QSerialPort::MarkParity; return true;
    case u's': out = QSerialPort::SpaceParity; return true;
    default: return false;
    }
}

// The far end of the line hung up (an adapter unplugged, a pseudo-terminal's master closed).
bool hung_up(int fd)
{
    pollfd line{fd, POLLIN, 0};
    return ::poll(&line, 1, 0) > 0 && (line.revents & POLLHUP) != 0;
}

// USB serial adapters hold received bytes up to their latency timer (16 ms on common ones)
// unless asked for low latency; with a short acknowledgement for every frame that can halve
// a download's rate. Drivers that know no such mode, and pseudo-terminals, refuse; the port
// then works as it is.
void ask_for_low_latency(int fd)
{
    serial_struct serial{};
    if (::ioctl(fd, TIOCGSERIAL, &serial) == 0) {
        serial.flags |= ASYNC_LOW_LATENCY;
        (void)::ioctl(fd, TIOCSSERIAL, &serial);
    }
}

} // namespace

bool parse_port_settings(const QString &text, PortSettings &out, QString *error)
{
    const QStringList fields = text.split(QLatin1Char(','));
    const auto bad = [&](const QString &why) {
        return fail(error, QStringLiteral("Port settings \"%1\": %2").arg(text, why));
    };
    if (fields.size() != 4)
        return bad(QStringLiteral("expected baud,parity,data bits,stop bits"));

    PortSettings parsed;
    const QString baud = fields.at(0).trimmed();
    bool number = !baud.isEmpty();
    for (QChar c : baud)
        number = number && c.isDigit() && c.unicode() < 128;
    const qint32 rate = number ? baud.toInt(&number) : 0;
    if (!number)
        return bad(QStringLiteral("the baud rate \"%1\" is not a number").arg(baud));
    if (rate == 0)
        return bad(QStringLiteral("a baud rate of 0 is not possible"));
    parsed.baud = rate;

    if (!parse_parity(fields.at(1).trimmed(), parsed.parity))
        return bad(QStringLiteral("the parity must be one of n, e, o, m, s"));

    const QString data = fields.at(2).trimmed();
    if (data == QLatin1String("4"))
        return bad(QStringLiteral("Linux serial ports do not take 4 data bits"));
    if (data == QLatin1String("5"))
        parsed.data_bits = QSerialPort::Data5;
    else if (data == QLatin1String("6"))
        parsed.data_bits = QSerialPort::Data6;
    else if (data == QLatin1String("7"))
        parsed.data_bits = QSerialPort::Data7;
    else if (data == QLatin1String("8"))
        parsed.data_bits = QSerialPort::Data8;
    else
        return bad(QStringLiteral("the data bits must be 5 to 8"));

    const QString stop = fields.at(3).trimmed();
    if (stop == QLatin1String("1.5"))
        return bad(QStringLiteral("Linux serial ports do not take 1.5 stop bits"));
    if (stop == QLatin1String("1"))
        parsed.stop_bits = QSerialPort::OneStop;
    else if (stop == QLatin1String("2"))
        parsed.stop_bits = QSerialPort::TwoStop;
    else
        return bad(QStringLiteral("the stop bits must be 1 or 2"));

    out = parsed;
    return true;
}

ComPort::ComPort(QObject *parent)
    : QObject(parent), settings_text_(QString::fromLatin1(default_settings))
{
    parse_port_settings(settings_text_, settings_);
    connect(&port_, &QSerialPort::readyRead, this, &ComPort::received);
    connect(&port_, &QSerialPort::errorOccurred, this, &ComPort::on_error);
}

void ComPort::on_error(QSerialPort::SerialPortError error)
{
    if (error == QSerialPort::NoError || error == QSerialPort::TimeoutError)
        return;
    if (closing_lost_port_)
        return; // the close of a gone device fails too: it says nothing new
    emit failed();
    const bool gone = error == QSerialPort::ResourceError || error == QSerialPort::ReadError
            || error == QSerialPort::WriteError;
    if (!gone || !port_.isOpen())
        return; // a refused setting leaves the port usable; a failed open is told by open
    // A read that finds the line hung up fails without an error of its own, so the port's
    // error text would name whatever failed last anywhere: ask the line itself, now.
    const bool hang_up = hung_up(int(port_.handle()));
    const QString said =
        hang_up ? QStringLiteral("the line hung up (the device went away)") : port_.errorString();
    const QString reason =
        port_failure_lines(device_ + QStringLiteral(": ") + said, device_,
                           {hang_up ? PortFault::hung_up : PortFault::failed, {}});
    // Closed without a drain: nothing leaves for a device that is gone.
    closing_lost_port_ = true;
    port_.close();
    closing_lost_port_ = false;
    emit lost(reason);
}

ComPort::~ComPort()
{
    // A port that goes with its owner tells nobody: the owner's members that its signals
    // reach may be gone already, and the close of a device that went away fails and would
    // report the loss to them.
    port_.disconnect(this);
    close();
}

void ComPort::set_device(const QString &device)
{
    device_ = device;
}

QString ComPort::device() const
{
    return device_;
}

bool ComPort::set_settings(const QString &text, QString *error)
{
    PortSettings parsed;
    if (!parse_port_settings(text, parsed, error))
        return false;
    if (port_.isOpen()) {
        // What was written at the old rate must leave at the old rate.
        drain();
        if (!apply(parsed)) {
            const QString reason = refusal(text);
            apply(settings_);
            return fail(error, reason);
        }
    }
    settings_ = parsed;
    settings_text_ = text;
    return true;
}

QString ComPort::settings() const
{
    return settings_text_;
}

bool ComPort::apply(const PortSettings &settings)
{
    port_.clearError();
    return port_.setBaudRate(settings.baud) && port_.setParity(settings.parity)
            && port_.setDataBits(settings.data_bits) && port_.setStopBits(settings.stop_bits)
            && port_.setFlowControl(QSerialPort::NoFlowControl);
}

QString ComPort::refusal(const QString &settings_text) const
{
    return port_failure_lines(QStringLiteral("%1 does not take the settings \"%2\": %3")
                                  .arg(device_, settings_text, port_.errorString()),
                              device_, {PortFault::settings_refused, settings_text});
}

bool ComPort::open(QString *error)
{
    close();
    if (device_.trimmed().isEmpty()) {
        const QString none = QStringLiteral("Cannot open the serial port: no device was chosen");
        return fail(error, port_failure_lines(none, device_, {PortFault::not_chosen, {}}));
    }
    port_.setPortName(device_);
    apply(settings_); // stored until the open puts them on the line
    port_.clearError();
    if (!port_.open(QIODevice::ReadWrite)) {
        PortFault fault;
        if (port_.error() == QSerialPort::PermissionError)
            fault = diagnose_refused_open(device_);
        else if (port_.error() == QSerialPort::DeviceNotFoundError)
            fault.cause = PortFault::absent;
        return fail(error, open_failure_text(device_, port_.errorString(), fault));
    }
    // The open may pass over a setting the device cannot take; set each again and check.
    if (!apply(settings_)) {
        const QString reason = refusal(settings_text_);
        port_.close();
        return fail(error, reason);
    }
    ask_for_low_latency(int(port_.handle()));
    return true;
}

void ComPort::close()
{
    if (!port_.isOpen())
        return;
    // What did not drain in time is dropped, so that the close cannot hang on it. (After a
    // drain nothing is left to drop; on a pseudo-terminal a discard would also take back what
    // the far end has not read yet.)
    if (!drain())
        discard_output();
    port_.close();
}

bool ComPort::is_open() const
{
    return port_.isOpen();
}

qint64 ComPort::write(const QByteArray &bytes)
{
    if (!port_.isOpen())
        return -1;
    const qint64 accepted = port_.write(bytes);
    // Hand the bytes to the driver now rather than at the next turn of the event loop.
    port_.flush();
    return accepted;
}

bool ComPort::drain(int timeout_ms)
{
    if (!port_.isOpen())
        return true;
    const QDeadlineTimer deadline(timeout_ms);
    while (port_.bytesToWrite() > 0) {
        if (!port_.waitForBytesWritten(int(deadline.remainingTime())))
            return false;
    }
    return ::tcdrain(int(port_.handle())) == 0;
}

void ComPort::discard_input()
{
    if (port_.isOpen())
        port_.clear(QSerialPort::Input);
}

void ComPort::discard_output()
{
    if (port_.isOpen())
        port_.clear(QSerialPort::Output);
}

qint64 ComPort::bytes_waiting() const
{
    return port_.isOpen() ? port_.bytesAvailable() : 0;
}

qint64 ComPort::bytes_to_write() const
{
    if (!port_.isOpen())
        return 0;
    // Bytes still in our buffer plus those the driver holds and has not sent yet.
    int in_driver = 0;
    if (::ioctl(int(port_.handle()), TIOCOUTQ, &in_driver) != 0)
        in_driver = 0;
    return port_.bytesToWrite() + in_driver;
}

QByteArray ComPort::read_all()
{
    return port_.isOpen() ? port_.readAll() : QByteArray();
}

QByteArray ComPort::read_one()
{
    return port_.isOpen() ? port_.read(1) : QByteArray();
}
