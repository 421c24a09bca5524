#pragma once
#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>

// Line settings parsed from a text such as "1200,n,8,1" or "38400,E,8,1": baud rate, parity
// letter (n, e, o, m, s in either case), data bits and stop bits ("1", "1.5", "2").
struct PortSettings {
    qint32 baud = 1200;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::DataBits data_bits = QSerialPort::Data8;
    QSerialPort::StopBits stop_bits = QSerialPort::OneStop;
};

// Parses a settings text. On a text that cannot be read, or a value that Linux serial ports
// cannot take (4 data bits, 1.5 stop bits, a rate of 0), returns false and says why in error.
bool parse_port_settings(const QString &text, PortSettings &out, QString *error = nullptr);

// The serial line: one device, opened and closed by the operation that uses it, binary
// input and output, a received() signal for every arrival of data. A rate change on an open
// port is applied in place; before the port closes or its rate changes, what was written is
// drained onto the wire first. A reason that names the device comes as two lines joined by
// CR LF, as the pane and the boxes show them: English, with the system's own words, then
// Chinese.
class ComPort : public QObject {
    Q_OBJECT
public:
    explicit ComPort(QObject *parent = nullptr);
    // Closes an open port as close() does, but signals nothing, whatever the close finds.
    ~ComPort() override;

    // The device path, e.g. "/dev/ttyUSB0". Changing it closes nothing; it is used at open.
    void set_device(const QString &device);
    QString device() const;

    // Stores the settings text; on an open port applies it at once (after draining). Returns
    // false with a reason when the text cannot be parsed (one English line) or the driver
    // refuses it; an open port then keeps its previous settings.
    bool set_settings(const QString &text, QString *error = nullptr);
    QString settings() const;

    // Opens the device with the stored settings; an open port is closed first, so the device
    // set since is the one opened. On failure returns false, leaves the port closed and
    // describes the reason (naming the device; that another program uses it; when joining
    // the group that owns it would give access, that the user must be in that group).
    bool open(QString *error = nullptr);
    // Drains the output, then closes. Closing a closed port does nothing.
    void close();
    bool is_open() const;

    // Writes bytes raw; returns the count accepted, -1 when the port is closed or fails.
    qint64 write(const QByteArray &bytes);
    // Waits until everything written has left the device (at most timeout_ms).
    bool drain(int timeout_ms = 3000);
    // Throw away what was received and not yet read / what was written and not yet sent.
    void discard_input();
    void discard_output();

    // Bytes received and not yet read; bytes written and not yet sent.
    qint64 bytes_waiting() const;
    qint64 bytes_to_write() const;
    // Read every waiting byte / at most one byte. Empty when nothing waits or the port is closed.
    QByteArray read_all();
    QByteArray read_one();

signals:
    // Data arrived (one signal per arrival, possibly several bytes). Not emitted again while a
    // handler of it is still running (say, waiting inside): what arrives meanwhile waits in
    // bytes_waiting() and is signalled with the next arrival, so a handler reads until none wait.
    void received();
    // The system reported an error on the port: the device went away, a read or a write
    // failed, a setting was refused. (Time-outs of the port's own waits are no error.)
    void failed();
    // The open port can no longer be used: the device went away or a read or a write failed.
    // The port is closed already (a gone device would otherwise signal without end); reason
    // names the device and what the system said.
    void lost(const QString &reason);

private:
    // Puts settings onto the open port; false when the driver refuses one of them.
    bool apply(const PortSettings &settings);
    // Reports a system error: every one as failed, those that end the port's use as lost.
    void on_error(QSerialPort::SerialPortError error);
    // The reason the driver gave for the last refusal, naming the device and the settings.
    QString refusal(const QString &settings_text) const;

    QSerialPort port_;
    QString device_;
    QString settings_text_;
    PortSettings settings_;
    bool closing_lost_port_ = false;
};
