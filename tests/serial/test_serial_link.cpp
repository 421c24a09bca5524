#include "serial/wait.h"
#include "support/link_fixture.h"
#include "support/pty_pair.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// An ISP-DEMO reply: 5A A5, Len, payload, the 16-bit plain sum, 16.
QByteArray DEMO_reply(const QByteArray &payload)
{
    QByteArray frame = hex("5A A5");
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

const char missing_device[] = "/dev/qvx-no-such-port";

} // namespace

class TestSerialLink : public QObject {
    Q_OBJECT
private slots:
    void port_open_and_close();
    void short_command_not_sent();
    void command_frame_and_its_time_out();
    void flush_of_a_closed_port_data();
    void flush_of_a_closed_port();
    void ISP_DEMO_command_answered();
    void ISP_DEMO_data_acknowledgement_data();
    void ISP_DEMO_data_acknowledgement();
    void connection_hints_data();
    void connection_hints();
    void beeps_and_pauses();
    void progress_bar();
    void firmware_version_defaults();
};

void TestSerialLink::port_open_and_close()
{
    PtyPair line;
    LinkFixture f;
    f.use_port(line.slave_path());
    QVERIFY(f.link.open_COM_port());
    QVERIFY(f.link.MSComm1.is_open());
    QCOMPARE(f.indicator.shown, (QList<bool>{false, true}));
    QVERIFY(!f.link.close_COM_port());
    QVERIFY(!f.indicator.showing_open());
    QCOMPARE(f.link.try_open_COM_port(), 0);
    f.link.close_COM_port_at_exit();
    QVERIFY(!f.link.MSComm1.is_open());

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
    // A port that cannot be opened, for whatever reason: not sent, the receive state cleared.
    f.use_port(missing_device);
    f.link.reply_OK = true;
    f.link.rx_count = 5;
    QCOMPARE(f.link.send_short_command(0x82), -1);
    QVERIFY(!f.link.reply_OK);
    QCOMPARE(f.link.rx_count, 0);

    // A command without a short frame.
    f.use_port(line.slave_path());
    f.link.reply_OK = true;
    f.link.rx_count = 5;
    QCOMPARE(f.link.send_short_command(0x83), -1);
    QVERIFY(f.link.MSComm1.is_open());
    QVERIFY(!f.link.reply_OK);
    QCOMPARE(f.link.rx_count, 0);
    QCOMPARE(line.read(1, 100), QByteArray());

    QCOMPARE(f.link.send_short_command(0x8A), 0);
    QCOMPARE(line.read(12, 1000), hex("FE FE FE FE 46 B9 6A 00 06 8A FA 16"));
}

void TestSerialLink::command_frame_and_its_time_out()
{
    PtyPair line;
    LinkFixture f(6);
    f.use_port(line.slave_path());
    QVERIFY(f.link.open_COM_port());
    f.link.CRC_mode = true;
    f.link.Timer2_expired = true;
    f.link.send_command(0x80, 50, 0xF1);
    QCOMPARE(line.read(13, 1000), hex("46 B9 6A 00 0B 80 06 F1 36 01 41 E2 16"));
    QVERIFY(!f.link.Timer2_expired);
    QVERIFY(!f.link.Timer2.enabled());
    QVERIFY(wait_until([&] { return f.link.Timer1_expired; }, 1000));
    QVERIFY(!f.link.Timer1.enabled());

    // The board's reply is checked by its CRC.
    f.link.expect_reply = true;
    line.write(hex("68 00 07 80 1F D4 16"));
    QVERIFY(wait_until([&] { return f.link.reply_OK; }, 1000));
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
    QVERIFY(f.link.open_COM_port());
    f.link.close_COM_port();
    f.set_highest_rate(highest_rate);
    f.link.handshake_baud = QStringLiteral("1200");
    f.link.stop_download = stopped;
    f.link.reply_OK = true;
    f.link.rx_count = 9;
    f.link.header1_seen = true;

    f.link.clear_comm_buffers();
    QCOMPARE(f.link.MSComm1.is_open(), open_afterwards);
    QVERIFY(!f.link.reply_OK);
    QCOMPARE(f.link.rx_count, 0);
    QVERIFY(!f.link.header1_seen);
}

void TestSerialLink::ISP_DEMO_command_answered()
{
    PtyPair line;
    LinkFixture f;
    f.use_port(line.slave_path());
    QVERIFY(f.link.open_COM_port());
    f.link.begin_download_receive();
    f.link.DEMO_stop = true; // cleared by the exchange
    QByteArray request;
    QTimer::singleShot(100, [&] {
        request = line.read(8, 1000);
        line.write(DEMO_reply(hex("B0")));
    });
    f.link.send_B0H_and_wait();
    QCOMPARE(request, hex("5A A5 00 08 B0 01 B7 16"));
    QVERIFY(f.link.DEMO_reply_OK);
    QVERIFY(!f.link.DEMO_stop);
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
        request = line.read(142, 1000);
        line.write(DEMO_reply(hex("B3") + echoed_sum));
    });
    QCOMPARE(int(f.link.send_data_frame(0, 128, true, QByteArray(128, '\xFF'))), result);
    QCOMPARE(request.size(), 142);
    QCOMPARE(quint8(request[4]), quint8(0xB4)); // a resent page
    QVERIFY(f.link.reply_OK); // a reply came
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
    f.link.DEMO_frames = DEMO_frames;
    f.link.Timer9.set_interval(20);
    f.link.Timer9.set_enabled(true);
    QVERIFY(wait_until([&] { return !f.pane.content.isEmpty(); }, 2000));
    QCOMPARE(f.beeper.count, 2);
    QVERIFY(!f.link.Timer9.enabled());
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
    QVERIFY(!f.link.Timer6.enabled());
    QCOMPARE(f.link.Timer6.interval(), 200);

    took.restart();
    f.link.beep_times(3);
    QCOMPARE(f.beeper.count, 3);
    QVERIFY2(took.elapsed() >= 440, qPrintable(QString::number(took.elapsed())));

    // A stop does not shorten a pause.
    f.link.stop_download = true;
    took.restart();
    f.link.delay_ms(120);
    QVERIFY(took.elapsed() >= 115);
}

void TestSerialLink::progress_bar()
{
    LinkFixture f;
    f.controls.set("comDownload", 1, "Left", 3330);
    f.controls.set("comDownload", 1, "Width", 2270); // right edge at 5600
    f.controls.set("labKbyte", -1, "Caption", "12.000K");
    f.link.show_progress_bar("DOWN LOAD");
    QCOMPARE(f.controls.get("ProgressBar1", -1, "Left").toInt(), 840);
    QCOMPARE(f.controls.get("ProgressBar1", -1, "Width").toInt(), 4760);
    QCOMPARE(f.controls.get("ProgressBar1", -1, "Visible").toBool(), true);
    f.link.show_progress_bar("FILL GRID");
    QCOMPARE(f.controls.get("ProgressBar1", -1, "Visible").toBool(), true);
    QCOMPARE(f.controls.get("labKbyte", -1, "Caption").toString(), QStringLiteral("12.000K"));
    f.link.show_progress_bar("HIDE");
    QCOMPARE(f.controls.get("ProgressBar1", -1, "Visible").toBool(), false);
    QCOMPARE(f.controls.get("labKbyte", -1, "Caption").toString(), QString());
}

void TestSerialLink::firmware_version_defaults()
{
    LinkFixture f;
    f.chip_status.firmware_version = QStringLiteral("2.4");
    f.link.get_ISP_size_by_version();
    QCOMPARE(f.chip_status.ISP_size, qint16(1024));
    f.chip_status.header_bit = true;
    f.link.header_sync = true;
    f.link.header1_seen = true;
    f.link.header2_seen = true;
    f.link.get_status_flag_by_version();
    QVERIFY(!f.chip_status.header_bit);
    QVERIFY(!f.link.header_sync);
    QVERIFY(!f.link.header1_seen && !f.link.header2_seen);

    // Version 4.0 lies beyond the tables: nothing changes.
    f.chip_status.firmware_version = QStringLiteral("4.0");
    f.chip_status.ISP_size = 2560;
    f.link.header_sync = true;
    f.link.get_ISP_size_by_version();
    f.link.get_status_flag_by_version();
    QCOMPARE(f.chip_status.ISP_size, qint16(2560));
    QVERIFY(f.link.header_sync);
}

QTEST_GUILESS_MAIN(TestSerialLink)
#include "test_serial_link.moc"
