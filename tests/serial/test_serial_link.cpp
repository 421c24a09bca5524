/*
 * Runs the serial link against a pseudo-terminal pair that stands in for the cable. The test
 * writes replies on one end, often from a single-shot timer while an exchange waits, and reads
 * back what the link sent. It covers opening and closing, short commands, CRC-checked replies and
 * time-outs, port failures and how they are reported, and buffer flushing. It also covers ISP-DEMO
 * frames, connection hints, beeps and pauses, and the firmware version tables.
 * leave_part_of_a_frame puts a cut-off frame in the receiver, and passes tells whether a given
 * reply is taken as an answer; the two are often used in that order.
 */
#include "serial/request_frames.h"
#include "serial/version_tables.h"
#include "serial/wait.h"
#include "support/link_fixture.h"
#include "support/pty_pair.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// An ISP-DEMO reply: 5A A5, Len, payload, the 16-bit plain sum, 16.
QByteArray DEMO_reply(const QByteArray &payload)
{
    QByteArray frame = hex("5A A5");
    // The seven extra bytes are the two-byte start, the two-byte length, the two-byte sum and the
    // end byte. For the payload B0 this gives a length of 8, and a sum of 0x5A + 0xA5 + 0x00 +
    // 0x08 + 0xB0 = 0x1B7, written as 01 B7.
    const int len = int(payload.size()) + 7;
    frame.append(char(len >> 8));
    frame.append(char(len & 0xFF));
    frame.append(payload);
    int sum = 0;
    for (const char c : frame)
        sum += quint8(c);
    frame.append(char(sum >> 8));
    frame.append(char(sum & 0xFF));
    frame.append('\x16');
    return frame;
}

// This path is used wherever a test needs opening the port to fail.
const char missing_device[] = "/dev/qvx-no-such-port";

// Leaves the link holding what came of a frame that was cut short: the first bytes, or only
// the 46 of its header. An exchange that timed out went before, so replies are expected.
void leave_part_of_a_frame(LinkFixture &f, PtyPair &line, const QByteArray &part)
{
    // A 20 ms exchange times out first. Its 8-byte request is then read off the line, so that
    // later reads start on the next frame.
    f.link.send_frame_and_wait(info_request_frame(), 20);
    line.read(8, 500);
    line.write(part);
    // Waiting 50 ms lets the part arrive and be taken in before the caller goes on.
    QTest::qWait(50);
}

// Whether reply, written while an exchange waits, passes for its answer.
bool passes(LinkFixture &f, PtyPair &line, const QByteArray &reply)
{
    // The reply is written 50 ms after the request goes out, while send_frame_and_wait is already
    // waiting. The request is read off afterwards to keep the line empty for the next check.
    QTimer::singleShot(50, [&line, reply] { line.write(reply); });
    const bool answered = f.link.send_frame_and_wait(info_request_frame(), 500).answered();
    line.read(8, 500);
    return answered;
}

// Its length field says 0x000A = 10 bytes, but only five ever arrive, so the receiver is left
// inside a frame.
const QByteArray cut_short = QByteArray::fromHex("68000A8011");
const QByteArray good_reply = QByteArray::fromHex("68000680EE16");

} // namespace

class TestSerialLink : public QObject {
    Q_OBJECT
private slots:
    void port_open_and_close();
    void short_command_not_sent();
    void command_frame_and_its_time_out();
    void port_failures();
    void flush_of_a_closed_port_data();
    void flush_of_a_closed_port();
    void flush_forgets_a_header_half_seen();
    void ISP_DEMO_command_answered();
    void ISP_DEMO_data_acknowledgement_data();
    void ISP_DEMO_data_acknowledgement();
    void connection_hints_data();
    void connection_hints();
    void beeps_and_pauses();
    void firmware_version_defaults();
    void replies_behind_46_B9_as_the_chip_says();
};

void TestSerialLink::port_open_and_close()
{
    PtyPair line;
    LinkFixture f;
    f.use_port(line.slave_path());
    QVERIFY(f.link.open_COM_port());
    QVERIFY(f.link.is_open());
    // Opening first shows the indicator off, then on.
    QCOMPARE(f.indicator.shown, (QList<bool>{false, true}));
    QVERIFY(!f.link.close_COM_port());
    QVERIFY(!f.indicator.showing_open());
    // 0 for a port that opens; -1 for the missing device at 743.
    QCOMPARE(f.link.try_open_COM_port(), 0);
    f.link.close_COM_port_at_exit();
    QVERIFY(!f.link.is_open());

    f.use_port(missing_device);
    f.indicator.shown.clear();
    QVERIFY(!f.link.open_COM_port());
    QCOMPARE(f.indicator.shown, QList<bool>{false});
    QCOMPARE(f.link.try_open_COM_port(), -1);
}

void TestSerialLink::short_command_not_sent()
{
    PtyPair line;
    LinkFixture f;
    f.use_port(line.slave_path());
    QVERIFY(f.link.open_COM_port());
    // A port that cannot be opened, for whatever reason: not sent, the receive state cleared.
    leave_part_of_a_frame(f, line, cut_short);
    f.link.close_COM_port();
    f.use_port(missing_device);
    // -1 when the port cannot be opened. The passes check that follows shows the half frame was
    // cleared all the same.
    QCOMPARE(f.link.send_short_command(0x82), -1);
    f.use_port(line.slave_path());
    QVERIFY(f.link.open_COM_port());
    QVERIFY(passes(f, line, good_reply));

    // A command without a short frame.
    leave_part_of_a_frame(f, line, cut_short);
    // No bytes go out for 0x83 and the port stays open; the empty read confirms nothing was
    // written.
    QCOMPARE(f.link.send_short_command(0x83), -1);
    QVERIFY(f.link.is_open());
    QCOMPARE(line.read(1, 100), QByteArray());
    QVERIFY(passes(f, line, good_reply));

    QCOMPARE(f.link.send_short_command(0x8A), 0);
    // The short frame goes out behind four FE bytes, 12 bytes in all.
    QCOMPARE(line.read(12, 1000), hex("FE FE FE FE 46 B9 6A 00 06 8A FA 16"));
}

void TestSerialLink::command_frame_and_its_time_out()
{
    PtyPair line;
    LinkFixture f(6);
    f.use_port(line.slave_path());
    QVERIFY(f.link.open_COM_port());
    f.link.set_CRC_mode(true);
    const QByteArray frame = hex("46 B9 6A 00 0B 80 06 F1 36 01 41 E2 16");

    // A reply that fails its CRC ends the wait.
    QTimer::singleShot(100, [&] { line.write(hex("68 00 07 80 1F D5 16")); });
    QElapsedTimer took;
    took.start();
    QCOMPARE(f.link.send_command(0x80, 2000, 0xF1).outcome, ExchangeOutcome::bad_check);
    // The bad CRC ends the wait early, well under the 2000 ms limit.
    QVERIFY(took.elapsed() < 1500);
    QCOMPARE(line.read(13, 1000), frame);

    // No reply: the time-out. The failed check of the last exchange is not this one's.
    took.restart();
    QCOMPARE(f.link.send_command(0x80, 50, 0xF1).outcome, ExchangeOutcome::time_out);
    QVERIFY(took.elapsed() >= 50);
    QCOMPARE(line.read(13, 1000), frame);

    // The board's reply is checked by its CRC.
    QTimer::singleShot(100, [&] { line.write(hex("68 00 07 80 1F D4 16")); });
    const ExchangeResult answer = f.link.send_command(0x80, 1000, 0xF1);
    QVERIFY(answer.answered());
    QCOMPARE(answer.reply, hex("68 00 07 80 1F D4 16"));
}

void TestSerialLink::port_failures()
{
    auto line = std::make_unique<PtyPair>();
    LinkFixture f;
    f.use_port(line->slave_path());
    QVERIFY(f.link.open_COM_port());

    // The device goes away under the open port: the system says so, and the operation is
    // stopped at once with the device and the reason, the port closed.
    const QString device = line->slave_path();
    // Destroying the pair removes the device while the link still holds the port open.
    line.reset();
    QElapsedTimer took;
    took.start();
    QCOMPARE(f.link.send_frame_and_wait(info_request_frame(), 2000).outcome,
             ExchangeOutcome::stopped);
    QVERIFY(took.elapsed() < 1000);
    QVERIFY(f.flags.stop_download);
    QVERIFY2(f.flags.port_failure.startsWith(device + QStringLiteral(": ")),
             qPrintable(f.flags.port_failure));
    QVERIFY(!f.link.is_open());
    QVERIFY(f.link.report_port_failure());
    // The failure text is expected to split into two lines at CRLF, so the heading and those two
    // lines end the pane.
    QCOMPARE(f.pane.lines().mid(f.pane.lines().size() - 3),
             QStringList{"The COM port failed! / 串口出错!"}
                 + f.flags.port_failure.split(QStringLiteral("\r\n")));
    QVERIFY(f.link.report_port_failure()); // said once
    QCOMPARE(f.pane.content.count(f.flags.port_failure), 1);

    // A frame written to a closed port goes nowhere: that exchange fails, nothing more.
    f.flags.stop_download = false;
    f.flags.port_failure.clear();
    QCOMPARE(f.link.send_frame_and_wait(info_request_frame(), 50).outcome,
             ExchangeOutcome::port_failure);
    QVERIFY(!f.flags.stop_download);

    // A port that does not reopen within an operation is gone too.
    f.use_port(missing_device);
    // read_MCU_info cannot reopen the port, so it stops the operation and names the device in
    // port_failure.
    QCOMPARE(f.link.read_MCU_info().outcome, ExchangeOutcome::stopped);
    QVERIFY(f.flags.stop_download);
    QVERIFY(f.flags.port_failure.contains(missing_device));
    f.flags.port_failure.clear();

    // A stop says more than the port's failure.
    f.flags.stop_download = true;
    QCOMPARE(f.link.send_frame_and_wait(info_request_frame(), 50).outcome,
             ExchangeOutcome::stopped);
}

void TestSerialLink::flush_of_a_closed_port_data()
{
    QTest::addColumn<QString>("highest_rate");
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<bool>("open_afterwards");
    QTest::newRow("highest rate 1200 after a handshake: stays open") << "1200" << false << true;
    QTest::newRow("highest rate 115200: closed again") << "115200" << false << false;
    QTest::newRow("closed by Stop: not reopened") << "1200" << true << false;
}

void TestSerialLink::flush_of_a_closed_port()
{
    QFETCH(QString, highest_rate);
    QFETCH(bool, stopped);
    QFETCH(bool, open_afterwards);
    PtyPair line;
    LinkFixture f;
    f.use_port(line.slave_path());
    QString reason;
    // The handshake opening is what lets clear_comm_buffers reopen a closed port at the 1200 row's
    // rate.
    QVERIFY(f.link.open_handshake_port(reason)); // the handshake rate is 1200
    f.link.disarm_connection_hints();
    leave_part_of_a_frame(f, line, cut_short);
    f.link.close_COM_port();
    f.set_highest_rate(highest_rate);
    f.flags.stop_download = stopped;

    // Whether the flush leaves the port open depends on the row: only the 1200 row without a stop
    // ends open.
    f.link.clear_comm_buffers();
    QCOMPARE(f.link.is_open(), open_afterwards);
    f.flags.stop_download = false;
    QVERIFY(f.link.open_COM_port());
    // Whatever the row, the cut-off frame must be gone, so a good reply passes after reopening.
    QVERIFY(passes(f, line, good_reply));
}

void TestSerialLink::flush_forgets_a_header_half_seen()
{
    PtyPair line;
    LinkFixture f;
    f.use_port(line.slave_path());
    QVERIFY(f.link.open_COM_port());
    f.chip_status.header_bit = true;
    leave_part_of_a_frame(f, line, hex("46"));
    f.link.clear_comm_buffers();
    // The 46 that came before does not make a header with the B9 that follows.
    QVERIFY(!passes(f, line, hex("B9") + good_reply));
    QVERIFY(passes(f, line, hex("46 B9") + good_reply));
}

void TestSerialLink::ISP_DEMO_command_answered()
{
    PtyPair line;
    LinkFixture f;
    f.use_port(line.slave_path());
    QVERIFY(f.link.open_COM_port());
    f.link.begin_download_receive();
    f.flags.DEMO_stop = true; // left by an earlier operation
    OperationScope operation(f.flags.operation); // cleared as this one begins
    QByteArray request;
    QTimer::singleShot(100, [&] {
        // The request is read before the reply is written, so its bytes can be compared after the
        // exchange.
        request = line.read(8, 1000);
        line.write(DEMO_reply(hex("B0")));
    });
    const ExchangeResult answer = f.link.send_B0H_and_wait();
    QCOMPARE(request, hex("5A A5 00 08 B0 01 B7 16"));
    QVERIFY(answer.answered());
    QCOMPARE(answer.reply, DEMO_reply(hex("B0")));
    QVERIFY(!f.flags.DEMO_stop);
}

void TestSerialLink::ISP_DEMO_data_acknowledgement_data()
{
    QTest::addColumn<QByteArray>("echoed_sum");
    QTest::addColumn<int>("result");
    // 128 bytes of FF sum to 7F80.
    QTest::newRow("the data sum") << hex("7F 80") << 0;
    QTest::newRow("another sum, byte 5 at 80") << hex("80 00") << -1;
    QTest::newRow("low byte differs") << hex("7F 81") << -1;
}

void TestSerialLink::ISP_DEMO_data_acknowledgement()
{
    QFETCH(QByteArray, echoed_sum);
    QFETCH(int, result);
    PtyPair line;
    LinkFixture f;
    f.use_port(line.slave_path());
    QVERIFY(f.link.open_COM_port());
    f.link.begin_download_receive();
    QByteArray request;
    QTimer::singleShot(100, [&] {
        // 142 bytes in all: the 128 data bytes plus the frame around them.
        request = line.read(142, 1000);
        line.write(DEMO_reply(hex("B3") + echoed_sum));
    });
    // resent = true is what puts 0xB4 in byte 4 of the request.
    const ExchangeResult sent = f.link.send_data_frame(0, 128, true, QByteArray(128, '\xFF'));
    QCOMPARE(sent.outcome, result == 0 ? ExchangeOutcome::reply : ExchangeOutcome::bad_check);
    QCOMPARE(request.size(), 142);
    QCOMPARE(quint8(request[4]), quint8(0xB4)); // a resent page
    QCOMPARE(sent.reply, DEMO_reply(hex("B3") + echoed_sum)); // a reply came
}

void TestSerialLink::connection_hints_data()
{
    QTest::addColumn<bool>("DEMO_frames");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("ISP-DEMO road") << true << QStringList{
        "连接失败，请尝试以下操作：",
        " 1.重新选择 RS-232 串口, 接好电缆，打开电源。",
        " 2.检查波特率、奇偶位、数据位、停止位是否正确。",
        " 3.因 PLCC、PQFP 转换座引线过长而引起时钟振荡不对，请调整参数。",
        " 4.可能要升级电脑端的 QVX ISP.exe 软件。",
        " 5.若仍然不成功，可能 MCU/单片机内无 ISP 系统引导码，",
        "   或需退回升级，或 MCU 已损坏。",
        " 仍在连接中, 请给 MCU 上电..."};
    QTest::newRow("boot loader") << false << QStringList{
        "Connection is failure. You can try:",
        " 1.Give your MCU Power On Reset.",
        " 2.Stop operation, then re-select COM Port.",
        " 3.Because PLCC-DIP/PQFP-DIP Socket trace too long.",
        " 4.Update the QVX ISP.exe version.",
        " 5.If still error, your MCU Firmware is error",
        "   or null.",
        "Chinese:连接失败，请尝试以下操作：",
        " 1.给 MCU/单片机上电复位(冷启动，先没有电，再上电)。",
        " 2.停止下载，重新选择 RS-232 串口, 接好电缆。",
        " 3.因 PLCC、PQFP 转换座引线过长而引起时钟振荡不对，请调整参数。",
        " 4.可能要升级电脑端的 QVX ISP.exe 软件。",
        " 5.若仍然不成功，可能 MCU/单片机内无 ISP 系统引导码，",
        "   或需退回升级，或 MCU 已损坏。",
        " 仍在连接中, 请给 MCU 上电..."};
}

void TestSerialLink::connection_hints()
{
    QFETCH(bool, DEMO_frames);
    QFETCH(QStringList, lines);
    LinkFixture f;
    if (DEMO_frames)
        f.link.begin_download_receive();
    // A 20 ms hint time lets the hints appear quickly. The list is expected together with two
    // beeps.
    f.link.connection_hint_ms = 20;
    f.link.arm_connection_hints();
    QVERIFY(wait_until([&] { return !f.pane.content.isEmpty(); }, 2000));
    QCOMPARE(f.beeper.count, 2);
    // Once per arming: no second list follows.
    QTest::qWait(100);
    QCOMPARE(f.pane.lines(), lines);
}

void TestSerialLink::beeps_and_pauses()
{
    LinkFixture f;
    QElapsedTimer took;
    took.start();
    f.link.beep_times(0);
    f.link.delay_ms(0);
    QVERIFY(took.elapsed() < 50);
    QCOMPARE(f.beeper.count, 0);

    took.restart();
    f.link.beep_times(3);
    QCOMPARE(f.beeper.count, 3);
    // Three beeps take at least 440 ms in all, so beep_times does not return until they are done.
    QVERIFY2(took.elapsed() >= 440, qPrintable(QString::number(took.elapsed())));

    // A stop does not shorten a pause, but it ends a countdown's.
    took.restart();
    // pause_unless_stopped returns true after a full pause and false when a stop ends it early.
    QVERIFY(f.link.pause_unless_stopped(120));
    QVERIFY(took.elapsed() >= 115);
    QTimer::singleShot(50, [&] { f.flags.stop_download = true; });
    took.restart();
    QVERIFY(!f.link.pause_unless_stopped(1000));
    QVERIFY(took.elapsed() < 500);
    took.restart();
    // stop_download is still set here, yet delay_ms runs its full 120 ms.
    f.link.delay_ms(120);
    QVERIFY(took.elapsed() >= 115);
}

void TestSerialLink::firmware_version_defaults()
{
    LinkFixture f;
    f.chip_status.firmware_version = QStringLiteral("2.4");
    // For "2.4" the tables give an ISP size of 1024 and clear header_bit.
    get_ISP_size_by_version(f.chip_status);
    QCOMPARE(f.chip_status.ISP_size, qint16(1024));
    f.chip_status.header_bit = true;
    get_status_flag_by_version(f.chip_status);
    QVERIFY(!f.chip_status.header_bit);

    // Version 4.0 lies beyond the tables: nothing changes.
    f.chip_status.firmware_version = QStringLiteral("4.0");
    f.chip_status.ISP_size = 2560;
    f.chip_status.header_bit = true;
    get_ISP_size_by_version(f.chip_status);
    get_status_flag_by_version(f.chip_status);
    QCOMPARE(f.chip_status.ISP_size, qint16(2560));
    QVERIFY(f.chip_status.header_bit);
}

void TestSerialLink::replies_behind_46_B9_as_the_chip_says()
{
    PtyPair line;
    LinkFixture f;
    f.use_port(line.slave_path());
    QVERIFY(f.link.open_COM_port());
    // With header_bit set, a reply passes only behind 46 B9; once it is cleared, the bare reply
    // passes again.
    f.chip_status.header_bit = true;
    QVERIFY(!passes(f, line, good_reply));
    QVERIFY(passes(f, line, hex("46 B9") + good_reply));
    f.chip_status.header_bit = false;
    QVERIFY(passes(f, line, good_reply));
}

QTEST_GUILESS_MAIN(TestSerialLink)
#include "test_serial_link.moc"
