/*
 * Exercises ComPort and its helpers, mostly against a live pseudo-terminal pair. It covers parsing
 * of the "rate,parity,data,stop" text, the two-line failure messages with English first and
 * Chinese second, and when group advice is given on a permission refusal. It also covers open,
 * read, write, rate change, close, hang-up and destruction of an open port. The live tests open
 * the slave side of a PtyPair with a ComPort and play the far end through the pair's own read,
 * write and line_rate calls, so both directions and the rate on the line can be checked. Each
 * data-driven slot has a _data slot whose rows QFETCH reads back by column name.
 */
#include "serial/com_port.h"
#include "serial/port_open_failure.h"
#include "serial/wait.h"
#include "support/pty_pair.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

#include <fcntl.h>
#include <grp.h>
#include <linux/capability.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <memory>
#include <thread>
#include <vector>

// Registers the enums so QTest can hold them in data-table columns and QFETCH can read them back.
Q_DECLARE_METATYPE(QSerialPort::Parity)
Q_DECLARE_METATYPE(QSerialPort::DataBits)
Q_DECLARE_METATYPE(QSerialPort::StopBits)

namespace {

// Who holds the device when the tool opens it.
enum class Holder { none, port, exclusive };

// Takes capabilities out of this thread's effective set for the scope and puts them back, so
// that a test run as root meets the checks an ordinary user meets.
class WithoutCapabilities {
public:
    // Reads the calling thread's capability sets into saved_, clears the named bits in the
    // effective set only, and writes the result back. If any step fails, changed_ stays false and
    // the destructor has nothing to undo.
    WithoutCapabilities(std::initializer_list<int> capabilities)
    {
        // With version 3 the kernel fills two data words, one for capabilities 0 to 31 and one for
        // 32 to 63. If the read fails, the scope runs with its capabilities unchanged.
        if (::syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        // The number picks the word and the bit. CAP_DAC_OVERRIDE, numbered 1, clears bit 1 of
        // word 0, and a number of 39 would clear bit 7 of word 1.
        for (const int capability : capabilities)
            reduced[capability / 32].effective &= ~(1u << (capability % 32));
        // Only the effective set is lowered and the permitted set is left intact, which is what
        // lets the destructor raise the same bits again.
        changed_ = ::syscall(SYS_capset, &header_, reduced) == 0;
    }
    ~WithoutCapabilities()
    {
        if (changed_)
            ::syscall(SYS_capset, &header_, saved_);
    }

private:
    // A pid of 0 in the header names the calling thread, and version 3 is why two data words
    // follow.
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    // The sets as they were before the scope; they stay zero until capget fills them.
    __user_cap_data_struct saved_[2]{};
    bool changed_ = false;
};

// A frame with the bytes a text line would mangle: zero, line feed, carriage return, 0xFF.
const QByteArray frame = QByteArray::fromHex("46B96A000A00FF0D0A16");
// A reply long enough that the receiver may have to gather it over several received() signals
// rather than one.
const QByteArray reply = QByteArray::fromHex("6800070A000016") + QByteArray(300, '\x55');

// Collects what the port hands over on each received() signal, as the receive handler will.
struct Receiver {
    // A reference, so the port must outlive this Receiver and its connection.
    ComPort &port;
    QByteArray bytes;
    int signals_seen = 0;
    explicit Receiver(ComPort &p) : port(p)
    {
        // Each signal drains everything buffered. bytes therefore holds all arrivals so far in
        // order, and signals_seen counts deliveries, not bytes.
        QObject::connect(&port, &ComPort::received, [this] {
            ++signals_seen;
            bytes += port.read_all();
        });
    }
};

} // namespace

Q_DECLARE_METATYPE(Holder)
Q_DECLARE_METATYPE(PortFault)

class TestComPort : public QObject {
    Q_OBJECT
private slots:
    void parses_settings_data();
    void parses_settings();
    void refuses_settings_data();
    void refuses_settings();
    void each_cause_has_its_chinese_line_data();
    void each_cause_has_its_chinese_line();
    void failed_open_names_the_device_data();
    void failed_open_names_the_device();
    void group_advice_only_where_joining_helps_data();
    void group_advice_only_where_joining_helps();
    void refused_open_says_why_data();
    void refused_open_says_why();
    void frame_out_and_reply_in_during_a_wait();
    void reads_one_byte_at_a_time_and_discards();
    void changes_rate_in_place_on_an_open_port();
    void refused_setting_keeps_the_open_port_as_it_was();
    void closing_drains_and_a_closed_port_is_harmless();
    void a_hang_up_is_named_as_such_data();
    void a_hang_up_is_named_as_such();
    void a_port_that_goes_tells_nobody_data();
    void a_port_that_goes_tells_nobody();
};

// Each row gives a settings text and the four values it must parse to. Upper or lower case parity
// letters, blanks around fields, and rates outside the usual list are all accepted.
void TestComPort::parses_settings_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint32>("baud");
    QTest::addColumn<QSerialPort::Parity>("parity");
    QTest::addColumn<QSerialPort::DataBits>("data_bits");
    QTest::addColumn<QSerialPort::StopBits>("stop_bits");

    QTest::newRow("handshake") << "1200,n,8,1" << 1200 << QSerialPort::NoParity
                               << QSerialPort::Data8 << QSerialPort::OneStop;
    QTest::newRow("upper even") << "38400,E,8,1" << 38400 << QSerialPort::EvenParity
                                << QSerialPort::Data8 << QSerialPort::OneStop;
    QTest::newRow("odd 7 2") << "9600,o,7,2" << 9600 << QSerialPort::OddParity
                             << QSerialPort::Data7 << QSerialPort::TwoStop;
    QTest::newRow("mark") << "4800,M,5,1" << 4800 << QSerialPort::MarkParity
                          << QSerialPort::Data5 << QSerialPort::OneStop;
    QTest::newRow("space") << "2400,s,6,1" << 2400 << QSerialPort::SpaceParity
                           << QSerialPort::Data6 << QSerialPort::OneStop;
    QTest::newRow("blanks") << " 115200 , n , 8 , 1 " << 115200 << QSerialPort::NoParity
                            << QSerialPort::Data8 << QSerialPort::OneStop;
    // Rates with no standard constant are kept as written: "14400,n,8,1" must give a baud of
    // 14400.
    for (int rate : {11520, 12800, 14400, 28800})
        QTest::addRow("non-standard %d", rate)
                << QStringLiteral("%1,n,8,1").arg(rate) << rate << QSerialPort::NoParity
                << QSerialPort::Data8 << QSerialPort::OneStop;
}

void TestComPort::parses_settings()
{
    QFETCH(QString, text);
    QFETCH(qint32, baud);
    QFETCH(QSerialPort::Parity, parity);
    QFETCH(QSerialPort::DataBits, data_bits);
    QFETCH(QSerialPort::StopBits, stop_bits);
    PortSettings s;
    QString error;
    // The parser's error text is printed only when a row fails, which makes a wrongly refused row
    // readable.
    QVERIFY2(parse_port_settings(text, s, &error), qPrintable(error));
    QCOMPARE(s.baud, baud);
    QCOMPARE(s.parity, parity);
    QCOMPARE(s.data_bits, data_bits);
    QCOMPARE(s.stop_bits, stop_bits);
}

// Refused texts: wrong field counts, data bits outside 5 to 8, stop bits other than 1 or 2, a rate
// that is zero, negative, not a number or too large for qint32, and a parity that is missing or
// not a single known letter.
void TestComPort::refuses_settings_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("three fields") << "9600,n,8";
    QTest::newRow("five fields") << "9600,n,8,1,1";
    QTest::newRow("4 data bits") << "9600,n,4,1";
    QTest::newRow("9 data bits") << "9600,n,9,1";
    QTest::newRow("1.5 stop bits") << "9600,n,8,1.5";
    QTest::newRow("3 stop bits") << "9600,n,8,3";
    QTest::newRow("rate 0") << "0,n,8,1";
    QTest::newRow("negative rate") << "-9600,n,8,1";
    QTest::newRow("rate with letters") << "96OO,n,8,1";
    QTest::newRow("rate too large") << "99999999999,n,8,1";
    QTest::newRow("no rate") << ",n,8,1";
    QTest::newRow("parity word") << "9600,none,8,1";
    QTest::newRow("parity x") << "9600,x,8,1";
    QTest::newRow("no parity") << "9600,,8,1";
}

void TestComPort::refuses_settings()
{
    QFETCH(QString, text);
    PortSettings s;
    // A sentinel rate shows that a refused text leaves the output PortSettings as it was, not half
    // filled.
    s.baud = 4321;
    QString error;
    QVERIFY(!parse_port_settings(text, s, &error));
    QVERIFY(error.contains(text));
    QCOMPARE(s.baud, 4321); // untouched

    // A fresh ComPort starts at "1200,n,8,1", and set_settings must keep that text when the parser
    // refuses the new one.
    ComPort port;
    QVERIFY(!port.set_settings(text));
    QCOMPARE(port.settings(), QStringLiteral("1200,n,8,1"));
}

// Each PortFault cause maps to one fixed Chinese line for /dev/ttyUSB0. The fault's detail (a
// group name, a holder or a settings text) appears in the line only where the row supplies one.
void TestComPort::each_cause_has_its_chinese_line_data()
{
    QTest::addColumn<PortFault>("fault");
    QTest::addColumn<QString>("chinese"); // for /dev/ttyUSB0

    QTest::newRow("no device chosen")
        << PortFault{PortFault::not_chosen, {}} << "无法打开串口: 没有选择串口。";
    QTest::newRow("absent") << PortFault{PortFault::absent, {}}
                            << "无法打开 /dev/ttyUSB0: 串口不存在。";
    QTest::newRow("no access, a group would help")
        << PortFault{PortFault::no_access, QStringLiteral("uucp")}
        << "无法打开 /dev/ttyUSB0: 没有权限, 需加入 \"uucp\" 组并重新登录。";
    QTest::newRow("no access, no group would help")
        << PortFault{PortFault::no_access, {}} << "无法打开 /dev/ttyUSB0: 没有权限。";
    QTest::newRow("busy, the holder known")
        << PortFault{PortFault::busy, QStringLiteral("minicom, process 1234")}
        << "无法打开 /dev/ttyUSB0: 被其它程序占用 (minicom, process 1234)。";
    QTest::newRow("busy, the holder unknown")
        << PortFault{PortFault::busy, {}} << "无法打开 /dev/ttyUSB0: 被其它程序占用。";
    QTest::newRow("not opened otherwise")
        << PortFault{PortFault::not_opened, {}} << "无法打开 /dev/ttyUSB0 (原因见上一行)。";
    QTest::newRow("settings refused")
        << PortFault{PortFault::settings_refused, QStringLiteral("9600,e,8,1")}
        << "/dev/ttyUSB0 不支持设置 \"9600,e,8,1\" (原因见上一行)。";
    QTest::newRow("hung up") << PortFault{PortFault::hung_up, {}}
                             << "/dev/ttyUSB0: 线路已断开, 设备已拔出。";
    QTest::newRow("failed otherwise")
        << PortFault{PortFault::failed, {}} << "串口 /dev/ttyUSB0 出错 (原因见上一行)。";
}

// The English line stays as it is, the system's words in it; the Chinese line follows it.
void TestComPort::each_cause_has_its_chinese_line()
{
    QFETCH(PortFault, fault);
    QFETCH(QString, chinese);
    const QString english = QStringLiteral("/dev/ttyUSB0: Input/output error");
    // The result must be the English text unchanged, a CR LF, and then the Chinese line built from
    // the device and the fault.
    QCOMPARE(port_failure_lines(english, QStringLiteral("/dev/ttyUSB0"), fault),
             english + QStringLiteral("\r\n") + chinese);
}

void TestComPort::failed_open_names_the_device_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("english"); // the start of the first line
    QTest::addColumn<QString>("chinese"); // the second line

    // A path that does not exist must be reported with the absent cause.
    QTest::newRow("no such device") << "/dev/ttyQVX-missing"
                                    << "Cannot open /dev/ttyQVX-missing: "
                                    << "无法打开 /dev/ttyQVX-missing: 串口不存在。";
    // /dev/null exists but is no serial line, so it falls to the general cause, whose Chinese line
    // points back at the English one.
    QTest::newRow("not a serial device") << "/dev/null"
                                         << "Cannot open /dev/null: "
                                         << "无法打开 /dev/null (原因见上一行)。";
    // An empty device name gives a fixed English sentence instead of a system error.
    QTest::newRow("none chosen") << ""
                                 << "Cannot open the serial port: no device was chosen"
                                 << "无法打开串口: 没有选择串口。";
}

void TestComPort::failed_open_names_the_device()
{
    QFETCH(QString, device);
    QFETCH(QString, english);
    QFETCH(QString, chinese);
    ComPort port;
    port.set_device(device);
    QString error;
    QVERIFY(!port.open(&error));
    QVERIFY(!port.is_open());
    const QStringList lines = error.split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 2);
    // Only the start of the English line is checked; the rest carries the system's error text.
    QVERIFY2(lines.first().startsWith(english), qPrintable(error));
    QCOMPARE(lines.last(), chinese);
    // None of these failures is about permissions, so no group advice may appear.
    QVERIFY(!error.contains(QLatin1String("group")));
}

// Each row describes a character device: its owner, group and permission bits, plus the groups
// user 1000 already has. helps tells whether advising that user to join the device's group is
// expected.
void TestComPort::group_advice_only_where_joining_helps_data()
{
    QTest::addColumn<uint>("owner");
    QTest::addColumn<uint>("group");
    QTest::addColumn<uint>("mode");
    QTest::addColumn<std::vector<gid_t>>("groups"); // the user's (1000)
    QTest::addColumn<bool>("helps");

    // Group 20 may read and write, and user 1000 is neither owner nor member, so joining would
    // help.
    QTest::newRow("dialout may read and write") << 0u << 20u << 0660u << std::vector<gid_t>{1000} << true;
    QTest::newRow("root's node, mode 600") << 0u << 0u << 0600u << std::vector<gid_t>{1000} << false;
    // Group 0 is expected to get no advice even though its bits allow reading and writing.
    QTest::newRow("root's group") << 0u << 0u << 0660u << std::vector<gid_t>{1000} << false;
    // The group must be able both to read and to write; one right alone gives no advice.
    QTest::newRow("group may only read") << 0u << 20u << 0640u << std::vector<gid_t>{1000} << false;
    QTest::newRow("group may only write") << 0u << 20u << 0620u << std::vector<gid_t>{1000} << false;
    // Someone already in the group gains nothing by joining it.
    QTest::newRow("already in the group") << 0u << 20u << 0660u << std::vector<gid_t>{1000, 20} << false;
    // When the user owns the node, no advice is expected, whatever the group bits allow.
    QTest::newRow("the user owns it") << 1000u << 20u << 0060u << std::vector<gid_t>{1000} << false;
}

void TestComPort::group_advice_only_where_joining_helps()
{
    QFETCH(uint, owner);
    QFETCH(uint, group);
    QFETCH(uint, mode);
    QFETCH(std::vector<gid_t>, groups);
    QFETCH(bool, helps);
    // The first argument is brace-initialised from owner, group and S_IFCHR ORed with the mode, so
    // the mode bits describe a character device.
    QCOMPARE(joining_group_grants_access({owner, group, S_IFCHR | mode}, 1000, groups), helps);
}

// Each row pairs a way the device is held with the expected English and Chinese tails. mode is
// used only when nothing holds the device.
void TestComPort::refused_open_says_why_data()
{
    QTest::addColumn<Holder>("holder");
    QTest::addColumn<uint>("mode"); // of a node given to another user and group "dialout"
    QTest::addColumn<QString>("says"); // after "Cannot open <device>"
    QTest::addColumn<QString>("chinese"); // after "无法打开 <device>: "

    const QString busy = QStringLiteral(": it is in use by another program");
    // When a ComPort of this process holds the device, the expected text names this test program
    // and its process id as the holder.
    const QString holder =
        QStringLiteral(" (test_com_port, process %1)").arg(QCoreApplication::applicationPid());
    QTest::newRow("locked by another port") << Holder::port << 0u << busy + holder + "."
                                            << "被其它程序占用" + holder + "。";
    // A descriptor put into exclusive mode elsewhere gives only the busy sentence, with no holder
    // named.
    QTest::newRow("opened exclusively elsewhere") << Holder::exclusive << 0u << busy + "."
                                                  << "被其它程序占用。";
    // Here the group can read and write, so the English line adds the group advice and the Chinese
    // line asks the user to join "dialout".
    QTest::newRow("dialout may read and write")
        << Holder::none << 0660u
        << ": Permission denied. The user must be a member of the group \"dialout\" that owns "
           "the device and log in again."
        << "没有权限, 需加入 \"dialout\" 组并重新登录。";
    // Group or owner rights alone give a bare permission refusal with no advice.
    QTest::newRow("dialout may only read") << Holder::none << 0640u << ": Permission denied"
                                           << "没有权限。";
    QTest::newRow("owner only") << Holder::none << 0600u << ": Permission denied"
                                << "没有权限。";
}

// The line names the device and what stands in the way: another program, or rights that a
// group would give. A root test process gives up the capabilities that would let it pass.
void TestComPort::refused_open_says_why()
{
    QFETCH(Holder, holder);
    QFETCH(uint, mode);
    QFETCH(QString, says);
    QFETCH(QString, chinese);

    PtyPair line;
    const QByteArray path = QFile::encodeName(line.slave_path());
    ComPort first;
    first.set_device(line.slave_path());
    int exclusive = -1;
    // Sets up the row's obstacle: this test's own ComPort holds the device, a raw descriptor
    // opened in exclusive mode holds it, or the node is given away with the row's mode.
    if (holder == Holder::port) {
        QVERIFY(first.open());
    } else if (holder == Holder::exclusive) {
        // After TIOCEXCL the terminal refuses further opens from processes without CAP_SYS_ADMIN,
        // which is why that capability is dropped below.
        exclusive = ::open(path.constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        QVERIFY(exclusive >= 0 && ::ioctl(exclusive, TIOCEXCL) == 0);
    } else {
        // The node goes to uid 65534 and to group dialout. Without that group, or without the
        // right to chown and chmod, the row is skipped rather than failed.
        const struct group *dialout = ::getgrnam("dialout");
        if (!dialout || ::chown(path.constData(), 65534, dialout->gr_gid) != 0
            || ::chmod(path.constData(), mode) != 0)
            QSKIP("the test cannot give the device node to another user");
    }
    // Closes the exclusive descriptor on every way out of the test, including the returns made by
    // QVERIFY, QSKIP and QCOMPARE.
    const auto release = qScopeGuard([&] {
        if (exclusive >= 0)
            ::close(exclusive);
    });

    ComPort port;
    port.set_device(line.slave_path());
    QString error;
    {
        // Dropping the DAC capabilities makes the mode bits count even for root, and dropping
        // CAP_SYS_ADMIN makes exclusive mode count. RAII restores them at the end of the block,
        // even when QSKIP returns from inside it.
        const WithoutCapabilities ordinary_user{CAP_SYS_ADMIN, CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH};
        if (port.open(&error))
            QSKIP("this process may open the device all the same");
    }
    // The whole message is fixed: the English line, CR LF, then the Chinese line, both naming the
    // slave path.
    QCOMPARE(error,
             QStringLiteral("Cannot open ") + line.slave_path() + says
                 + QStringLiteral("\r\n无法打开 ") + line.slave_path() + QStringLiteral(": ")
                 + chinese);
}

// A frame sent from this thread must reach the far end, and the reply the far end sends 30 ms
// later must arrive while wait_until runs. That only happens if the wait lets received() be
// delivered.
void TestComPort::frame_out_and_reply_in_during_a_wait()
{
    PtyPair line;
    QVERIFY(line.ok());
    ComPort port;
    port.set_device(line.slave_path());
    QVERIFY(port.set_settings(QStringLiteral("1200,n,8,1")));
    QString error;
    QVERIFY2(port.open(&error), qPrintable(error));
    // The far end sees the rate the port set, so the settings reached the line at open.
    QCOMPARE(line.line_rate(), 1200);
    Receiver receiver(port);

    // The far end answers the frame a little later, while the tool sleeps in its wait.
    QByteArray heard;
    // The far end runs on its own thread because the main thread is inside wait_until. heard is
    // read only after join, so no lock is needed.
    std::thread far_end([&] {
        heard = line.read(frame.size(), 2000);
        QThread::msleep(30);
        line.write(reply);
    });
    QCOMPARE(port.write(frame), qint64(frame.size()));
    // receiver.bytes grows only inside received() handlers, so this condition can turn true only
    // if wait_until processes events.
    const bool answered = wait_until([&] { return receiver.bytes.size() >= reply.size(); }, 3000);
    far_end.join();

    QCOMPARE(heard, frame);
    QVERIFY(answered);
    QCOMPARE(receiver.bytes, reply);
    QVERIFY(receiver.signals_seen >= 1);
    // The handler took everything with read_all, so nothing is left buffered.
    QCOMPARE(port.bytes_waiting(), qint64(0));
}

void TestComPort::reads_one_byte_at_a_time_and_discards()
{
    PtyPair line;
    ComPort port;
    port.set_device(line.slave_path());
    QVERIFY(port.open());
    QSignalSpy arrivals(&port, &ComPort::received);

    line.write(QByteArray::fromHex("46B968"));
    // Nothing is connected that reads, so all three bytes stay buffered even though received() was
    // emitted.
    QVERIFY(wait_until([&] { return port.bytes_waiting() == 3; }, 2000));
    QVERIFY(!arrivals.isEmpty());
    // read_one takes exactly one byte from the front, and bytes_waiting drops by one each time.
    QCOMPARE(port.read_one(), QByteArray::fromHex("46"));
    QCOMPARE(port.bytes_waiting(), qint64(2));
    QCOMPARE(port.read_one(), QByteArray::fromHex("B9"));
    QCOMPARE(port.read_all(), QByteArray::fromHex("68"));
    // An empty buffer gives an empty array, not an error.
    QCOMPARE(port.read_one(), QByteArray());

    line.write(QByteArray(10, '\x7F'));
    QVERIFY(wait_until([&] { return port.bytes_waiting() == 10; }, 2000));
    // discard_input drops buffered bytes without handing them over, so a later read_all finds
    // nothing.
    port.discard_input();
    QCOMPARE(port.bytes_waiting(), qint64(0));
    QCOMPARE(port.read_all(), QByteArray());
}

void TestComPort::changes_rate_in_place_on_an_open_port()
{
    PtyPair line;
    ComPort port;
    port.set_device(line.slave_path());
    QVERIFY(port.open());
    Receiver receiver(port);

    // Bytes written just before the change still leave (drained at the old rate).
    QCOMPARE(port.write(frame), qint64(frame.size()));
    QString error;
    // Changing the settings on an open port applies them at once, and the frame written just
    // before must still reach the far end afterwards.
    QVERIFY2(port.set_settings(QStringLiteral("115200,n,8,1"), &error), qPrintable(error));
    QCOMPARE(line.read(frame.size(), 2000), frame);
    QVERIFY(port.is_open());
    QCOMPARE(port.settings(), QStringLiteral("115200,n,8,1"));
    QCOMPARE(line.line_rate(), 115200);

    // A rate the serial line has no constant for; whether a device takes it is its driver's
    // call, a pseudo-terminal does.
    QVERIFY2(port.set_settings(QStringLiteral("14400,n,8,1"), &error), qPrintable(error));
    // The far end must report the non-standard rate as given, not a nearby standard one.
    QCOMPARE(line.line_rate(), 14400);

    // Still the same open line, both ways.
    line.write(reply);
    // After both changes the same open line still carries data in both directions.
    QVERIFY(wait_until([&] { return receiver.bytes.size() >= reply.size(); }, 2000));
    QCOMPARE(receiver.bytes, reply);
    QCOMPARE(port.write(frame), qint64(frame.size()));
    QCOMPARE(line.read(frame.size(), 2000), frame);
}

void TestComPort::refused_setting_keeps_the_open_port_as_it_was()
{
    // A pseudo-terminal cannot make parity: its driver refuses it, as an adapter refuses a
    // setting it cannot make.
    PtyPair line;
    ComPort port;
    port.set_device(line.slave_path());
    // While the port is closed, the text is only stored; open applies it.
    QVERIFY(port.set_settings(QStringLiteral("9600,n,8,1")));
    QVERIFY(port.open());
    QString error;
    // If the driver accepts parity there is nothing left to test, so the row is skipped.
    if (port.set_settings(QStringLiteral("9600,e,8,1"), &error))
        QSKIP("this system's pseudo-terminals take parity");
    // Both lines quote the refused settings text, and the English line is followed by the system's
    // reason.
    const QString refused =
        line.slave_path() + QStringLiteral(" does not take the settings \"9600,e,8,1\": ");
    const QString chinese =
        line.slave_path() + QStringLiteral(" 不支持设置 \"9600,e,8,1\" (原因见上一行)。");
    QVERIFY2(error.startsWith(refused) && error.endsWith(QStringLiteral("\r\n") + chinese),
             qPrintable(error));
    // A refused change leaves the port open with the old settings text and the old line rate, not
    // a mix of old and new.
    QVERIFY(port.is_open());
    QCOMPARE(port.settings(), QStringLiteral("9600,n,8,1"));
    QCOMPARE(line.line_rate(), 9600);

    // Opening with that setting fails the same way and leaves the port closed.
    port.close();
    QVERIFY(port.set_settings(QStringLiteral("9600,e,8,1"))); // closed: only stored
    // Open applies the stored settings, so their refusal fails the open with the same two lines
    // and leaves the port closed.
    QVERIFY(!port.open(&error));
    QVERIFY(!port.is_open());
    QVERIFY2(error.startsWith(refused) && error.endsWith(QStringLiteral("\r\n") + chinese),
             qPrintable(error));
}

void TestComPort::closing_drains_and_a_closed_port_is_harmless()
{
    // A port that was never opened tolerates a repeated close. On it, write returns -1, reads give
    // empty arrays, both byte counts are 0, and both discards do nothing.
    ComPort never_opened;
    never_opened.close();
    never_opened.close();
    QVERIFY(!never_opened.is_open());
    QCOMPARE(never_opened.write(frame), qint64(-1));
    QCOMPARE(never_opened.read_all(), QByteArray());
    QCOMPARE(never_opened.read_one(), QByteArray());
    QCOMPARE(never_opened.bytes_waiting(), qint64(0));
    QCOMPARE(never_opened.bytes_to_write(), qint64(0));
    never_opened.discard_input();
    never_opened.discard_output();

    PtyPair line;
    ComPort port;
    port.set_device(line.slave_path());
    QVERIFY(port.open());
    // 2000 bytes are written and the port is closed straight away; the far end must still read
    // every one of them.
    const QByteArray block(2000, '\xA5');
    QCOMPARE(port.write(block), qint64(block.size()));
    port.close(); // nothing written may be lost by the close
    QVERIFY(!port.is_open());
    QCOMPARE(line.read(block.size(), 3000), block);
    port.close();

    // Reopening the same device works after a close.
    QVERIFY(port.open());
    QVERIFY(port.is_open());
}

void TestComPort::a_hang_up_is_named_as_such_data()
{
    QTest::addColumn<bool>("writing"); // a write finds it, else the read the hang-up wakes
    QTest::newRow("found by the read") << false;
    QTest::newRow("found by a write") << true;
}

// The far end goes away just after an unrelated call failed (its error still in errno): the
// port is lost with the reason that the line hung up, not with that call's error.
void TestComPort::a_hang_up_is_named_as_such()
{
    QFETCH(bool, writing);
    // The pair is held through unique_ptr so it can be destroyed in the middle of the test, which
    // hangs up the line under the open port.
    auto line = std::make_unique<PtyPair>();
    const QString device = line->slave_path();
    ComPort port;
    port.set_device(device);
    QVERIFY(port.open());
    QSignalSpy lost(&port, &ComPort::lost);

    line.reset();
    // A mkdir of the root fails with EEXIST and leaves that errno set. The lost message must name
    // the hang-up, not this error.
    QVERIFY(::mkdir("/", 0700) != 0 && errno == EEXIST);
    // In the writing row, the write discovers the hang-up; otherwise the read woken by the hang-up
    // does.
    if (writing)
        port.write(frame);
    // A write may already have emitted lost synchronously, so the test waits only when the spy is
    // still empty.
    QVERIFY(!lost.isEmpty() || lost.wait(2000));

    // Exactly one lost signal is expected, however the hang-up was found.
    QCOMPARE(lost.size(), 1);
    // The signal's first argument is the two-line message: English, CR LF, Chinese, each naming
    // the device.
    QCOMPARE(lost.first().first().toString(),
             device + QStringLiteral(": the line hung up (the device went away)\r\n") + device
                 + QStringLiteral(": 线路已断开, 设备已拔出。"));
    // Losing the line closes the port.
    QVERIFY(!port.is_open());
}

void TestComPort::a_port_that_goes_tells_nobody_data()
{
    QTest::addColumn<bool>("far_end_gone");
    QTest::addColumn<qsizetype>("unsent"); // bytes written just before, more than a pty takes
    QTest::addColumn<qsizetype>("unread"); // bytes the far end sent that were never read
    QTest::newRow("far end gone") << true << qsizetype(0) << qsizetype(0);
    QTest::newRow("far end gone, bytes still to go and to read")
        << true << qsizetype(64 * 1024) << qsizetype(100);
    QTest::newRow("far end there, bytes still to read") << false << qsizetype(0) << qsizetype(100);
}

// A port destroyed while open signals nothing, whatever its close finds: its owner's other
// members may be gone already. The close still happens: the device is free again.
void TestComPort::a_port_that_goes_tells_nobody()
{
    QFETCH(bool, far_end_gone);
    QFETCH(qsizetype, unsent);
    QFETCH(qsizetype, unread);
    // Both objects are held through unique_ptr so the test controls which one is destroyed first.
    auto line = std::make_unique<PtyPair>();
    const QString device = line->slave_path();
    auto port = std::make_unique<ComPort>();
    port->set_device(device);
    QVERIFY(port->open());
    int signalled = 0;
    // Every signal the port could emit goes to one counter, so any emission during destruction is
    // seen.
    for (const auto signal : {&ComPort::received, &ComPort::failed})
        QObject::connect(port.get(), signal, [&signalled] { ++signalled; });
    QObject::connect(port.get(), &ComPort::lost, [&signalled] { ++signalled; });
    // The far end's bytes wait unread in the port's input when it is destroyed.
    QVERIFY(line->write(QByteArray(int(unread), '\x33')));
    if (unsent > 0)
        port->write(QByteArray(int(unsent), '\x55'));

    if (far_end_gone)
        line.reset();
    port.reset(); // before the event loop has seen the hang-up or the bytes
    // No signal may reach a handler while the port is being destroyed.
    QCOMPARE(signalled, 0);
    // With the far end still present, a second ComPort opening the same device shows that the
    // destroyed port released it.
    if (!far_end_gone) {
        ComPort again;
        again.set_device(device);
        QVERIFY(again.open());
    }
}

QTEST_GUILESS_MAIN(TestComPort)
#include "test_com_port.moc"
