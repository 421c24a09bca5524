#include "serial/receive_dispatcher.h"

#include <QtTest>

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

enum Mode { boot_loader, boot_loader_crc, boot_loader_header, boot_loader_deaf, demo, assistant };

// A boot-loader reply of `len` bytes in all (68, Len, code 80, filler, sum, 16).
QByteArray reply_of_length(int len)
{
    QByteArray frame(len, '\x11');
    frame[0] = '\x68';
    frame[1] = char(len >> 8);
    frame[2] = char(len & 0xFF);
    frame[3] = '\x80';
    quint8 sum = 0;
    for (int i = 0; i < len - 2; ++i)
        sum += quint8(frame[i]);
    frame[len - 2] = char(sum);
    frame[len - 1] = '\x16';
    return frame;
}

// A debug-monitor frame on the line: A5 5A, then AA, Len, type, data, 8-bit sum.
QByteArray debug_frame(int type, const QByteArray &data = {})
{
    const int len = 5 + int(data.size());
    QByteArray frame = hex("AA");
    frame.append(char(len >> 8));
    frame.append(char(len & 0xFF));
    frame.append(char(type));
    frame.append(data);
    quint8 sum = 0;
    for (const char c : frame)
        sum += quint8(c);
    frame.append(char(sum));
    return hex("A5 5A") + frame;
}

struct Fixture {
    ReceiveDispatcher rx;
    QStringList shown;      // display routines called
    QList<qint16> commands; // debug commands sent
    bool answers_silenced = false; // che_disable_Debug_SFR_232

    explicit Fixture(Mode mode)
    {
        rx.expect_reply = mode != boot_loader_deaf;
        rx.CRC_mode = mode == boot_loader_crc;
        rx.header_sync = mode == boot_loader_header;
        if (mode == demo)
            rx.begin_download_receive();
        if (mode == assistant)
            rx.begin_debug_receive();
        rx.debug_hooks.show_debug_SFR = [this] { shown << "SFR"; };
        rx.debug_hooks.show_debug_DATA = [this] { shown << "DATA"; };
        rx.debug_hooks.show_debug_XRAM = [this] { shown << "XRAM"; };
        rx.debug_hooks.show_debug_window = [this] { shown << "window"; };
        rx.debug_hooks.send_debug_command = [this](qint16 cmd) { commands << cmd; };
        rx.debug_hooks.answers_silenced = [this] { return answers_silenced; };
    }

    void feed(const QByteArray &bytes, bool one_byte_per_event)
    {
        if (!one_byte_per_event) {
            rx.MSComm1_OnComm(bytes);
            return;
        }
        for (const char c : bytes)
            rx.MSComm1_OnComm(QByteArray(1, c));
    }

    QByteArray collected(int count) const
    {
        return QByteArray(reinterpret_cast<const char *>(rx.rx_buffer.data()), count);
    }
};

} // namespace

Q_DECLARE_METATYPE(Mode)

class TestReceiveDispatcher : public QObject {
    Q_OBJECT
private slots:
    void frames_data();
    void frames();
    void length_of_a_dropped_frame_does_not_judge_the_next_data();
    void length_of_a_dropped_frame_does_not_judge_the_next();
    void debug_frames_data();
    void debug_frames();
    void debug_frame_with_a_bad_sum_waits_for_its_resend();
    void full_ring_loses_terminal_bytes_only();
    void routing();
};

void TestReceiveDispatcher::frames_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("reply_OK");
    QTest::addColumn<bool>("DEMO_reply_OK");
    QTest::addColumn<bool>("Timer2_expired");
    QTest::addColumn<int>("rx_count");
    QTest::addColumn<QByteArray>("stored"); // from index 0

    const QByteArray good = hex("68 00 06 80 EE 16");
    QTest::newRow("boot loader, good sum") << boot_loader << good << true << false << false << 6 << good;
    QTest::newRow("boot loader, bad sum") << boot_loader << hex("68 00 06 80 EF 16") << false << false << true << 0 << QByteArray();
    QTest::newRow("boot loader, wrong end byte") << boot_loader << hex("68 00 06 80 EE 15") << false << false << false << 0 << QByteArray();
    QTest::newRow("boot loader, bytes before the 68 dropped") << boot_loader << hex("00 FF") + good << true << false << false << 6 << good;
    QTest::newRow("boot loader, bytes behind the frame counted") << boot_loader << good + hex("AA BB") << true << false << false << 8 << good + hex("AA BB");
    // A chip that greets again after a damaged frame: both can come in one read, and the
    // second must not go down with the first (the sync would then wait for a greeting that
    // never comes again).
    QTest::newRow("boot loader, good frame behind a bad sum") << boot_loader << hex("68 00 06 80 EF 16") + good << true << false << true << 6 << good;
    QTest::newRow("boot loader, good frame behind a wrong end byte") << boot_loader << hex("68 00 06 80 EE 15 00") + good << true << false << false << 6 << good;
    QTest::newRow("boot loader, headed frame behind a bad one") << boot_loader_header << hex("46 B9 68 00 06 80 EF 16 46 B9") + good << true << false << true << 6 << good;
    QTest::newRow("boot loader, not listening") << boot_loader_deaf << good << false << false << false << 0 << QByteArray();
    QTest::newRow("boot loader, header wanted but missing") << boot_loader_header << good << false << false << false << 0 << QByteArray();
    QTest::newRow("boot loader, header not stored") << boot_loader_header << hex("46 B9") + good << true << false << false << 6 << good;
    QTest::newRow("boot loader, broken header") << boot_loader_header << hex("46 46 B9") + good << false << false << false << 0 << QByteArray();
    QTest::newRow("boot loader, longest frame the buffer holds") << boot_loader << reply_of_length(2101) << true << false << false << 2101 << reply_of_length(2101).left(8);
    QTest::newRow("boot loader, declared longer than the buffer") << boot_loader << reply_of_length(2102) << false << false << false << 0 << QByteArray();
    QTest::newRow("board, good CRC") << boot_loader_crc << hex("68 00 07 80 1F D4 16") << true << false << false << 7 << hex("68 00 07 80 1F D4 16");
    QTest::newRow("board, bad CRC keeps the bytes") << boot_loader_crc << hex("68 00 07 80 1F D5 16") << false << false << true << 7 << hex("68 00 07 80");
    const QByteArray demo_reply = hex("5A A5 00 08 B0 01 B7 16");
    QTest::newRow("ISP-DEMO, good sum") << demo << demo_reply << false << true << false << 8 << demo_reply;
    QTest::newRow("ISP-DEMO, leading byte dropped") << demo << hex("33") + demo_reply << false << true << false << 8 << demo_reply;
    QTest::newRow("ISP-DEMO, 5A then no A5 drops both") << demo << hex("5A") + demo_reply << false << false << false << 0 << QByteArray();
    QTest::newRow("ISP-DEMO, bad sum") << demo << hex("5A A5 00 08 B0 01 B8 16") << false << false << false << 0 << QByteArray();
    QTest::newRow("ISP-DEMO, wrong end byte") << demo << hex("5A A5 00 08 B0 01 B7 15") << false << false << false << 0 << QByteArray();
    QTest::newRow("ISP-DEMO, declared longer than the buffer") << demo << hex("5A A5 08 36") + QByteArray(2200, '\x16') << false << false << false << 0 << QByteArray();
}

void TestReceiveDispatcher::frames()
{
    QFETCH(Mode, mode);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, reply_OK);
    QFETCH(bool, DEMO_reply_OK);
    QFETCH(bool, Timer2_expired);
    QFETCH(int, rx_count);
    QFETCH(QByteArray, stored);

    for (const bool one_byte_per_event : {false, true}) {
        Fixture f(mode);
        f.feed(bytes, one_byte_per_event);
        const char *how = one_byte_per_event ? "one byte per event" : "one read";
        QVERIFY2(f.rx.reply_OK == reply_OK, how);
        QVERIFY2(f.rx.DEMO_reply_OK == DEMO_reply_OK, how);
        QVERIFY2(f.rx.Timer2_expired == Timer2_expired, how);
        QVERIFY2(f.rx.rx_count == rx_count, how);
        QVERIFY2(f.collected(int(stored.size())) == stored, how);
    }
}

void TestReceiveDispatcher::length_of_a_dropped_frame_does_not_judge_the_next_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QByteArray>("dropped"); // a short frame without its 16, dropped whole
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("boot loader") << boot_loader << hex("68 00 02") << hex("68 00 06 80 EE 16");
    QTest::newRow("ISP-DEMO") << demo << hex("5A A5 00 03") << hex("5A A5 00 08 B0 01 B7 16");
}

void TestReceiveDispatcher::length_of_a_dropped_frame_does_not_judge_the_next()
{
    QFETCH(Mode, mode);
    QFETCH(QByteArray, dropped);
    QFETCH(QByteArray, reply);
    Fixture f(mode);
    f.feed(dropped, false);
    QCOMPARE(f.rx.rx_count, 0);
    // The reply comes a byte at a time: until its own length has arrived, the short length
    // of the dropped frame must not end it early.
    f.feed(reply, true);
    QVERIFY(f.rx.reply_OK || f.rx.DEMO_reply_OK);
    QCOMPARE(f.rx.rx_count, int(reply.size()));
    QCOMPARE(f.collected(int(reply.size())), reply);
}

void TestReceiveDispatcher::debug_frames_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("acknowledgement_off");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QList<qint16>>("commands");
    QTest::addColumn<bool>("header1_seen");

    const QList<qint16> ack = {0x50};
    QTest::newRow("type 9: nothing shown, acknowledged") << hex("A5 5A AA 00 05 09 B8") << false << QStringList() << ack << false;
    QTest::newRow("type 9, acknowledgement off") << hex("A5 5A AA 00 05 09 B8") << true << QStringList() << QList<qint16>() << false;
    QTest::newRow("type 0") << debug_frame(0, hex("01 02")) << false << QStringList{"SFR"} << ack << false;
    QTest::newRow("type 1") << debug_frame(1) << false << QStringList{"DATA"} << ack << false;
    QTest::newRow("type 2") << debug_frame(2) << false << QStringList{"XRAM"} << ack << false;
    QTest::newRow("type 3") << debug_frame(3, QByteArray(512, '\x42')) << false << QStringList{"window"} << ack << false;
    QTest::newRow("noise and a false A5 before the frame") << hex("00 A5 33 A5 A5 5A AA 00 05 09 B8") << false << QStringList() << ack << false;
    QTest::newRow("no AA behind the header") << hex("A5 5A AB 00 05 09 B9") << false << QStringList() << QList<qint16>() << false;
    QTest::newRow("longer than 1099 bytes: abandoned") << hex("A5 5A AA 08 00") + QByteArray(1100, '\x01') << false << QStringList() << QList<qint16>() << false;
}

void TestReceiveDispatcher::debug_frames()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, acknowledgement_off);
    QFETCH(QStringList, shown);
    QFETCH(QList<qint16>, commands);
    QFETCH(bool, header1_seen);

    for (const bool one_byte_per_event : {false, true}) {
        Fixture f(assistant);
        f.answers_silenced = acknowledgement_off;
        f.feed(bytes, one_byte_per_event);
        const char *how = one_byte_per_event ? "one byte per event" : "one read";
        QVERIFY2(f.shown == shown, how);
        QVERIFY2(f.commands == commands, how);
        QVERIFY2(f.rx.rx_count == 0, how);
        QVERIFY2(f.rx.header1_seen == header1_seen, how);
        // Every byte reaches the terminal ring and its count.
        QVERIFY2(f.rx.receive_count == bytes.size(), how);
        QVERIFY2(f.rx.ring_write == bytes.size(), how);
        QVERIFY2(QByteArray(reinterpret_cast<const char *>(f.rx.debug_ring.data()), int(bytes.size())) == bytes, how);
        QVERIFY2(f.rx.TimerDebugDisplay.enabled(), how);
    }
}

void TestReceiveDispatcher::debug_frame_with_a_bad_sum_waits_for_its_resend()
{
    Fixture f(assistant);
    f.feed(hex("A5 5A AA 00 05 09 B9"), false);
    QVERIFY(f.commands.isEmpty());
    QCOMPARE(f.rx.rx_count, 5); // stays, tested again with what follows
    QCOMPARE(f.rx.debug_retries, qint16(3));
    QVERIFY(f.rx.TimerDebug.enabled()); // its tick asks for the frame again
}

void TestReceiveDispatcher::full_ring_loses_terminal_bytes_only()
{
    Fixture f(assistant);
    // The display never drains: the ring fills to 20479 unread bytes, the count goes on.
    const QByteArray noise(20000, '\x01');
    f.feed(noise, false);
    f.feed(noise, false);
    QCOMPARE(f.rx.receive_count, 40000);
    QCOMPARE(f.rx.ring_write, 20479);
    QCOMPARE(f.rx.ring_read, 0);
    // Frames are still parsed.
    f.feed(hex("A5 5A AA 00 05 09 B8"), false);
    QCOMPARE(f.commands, QList<qint16>{0x50});
    QCOMPARE(f.rx.ring_write, 20479);
}

void TestReceiveDispatcher::routing()
{
    Fixture f(boot_loader);
    f.rx.begin_download_receive();
    QVERIFY(f.rx.DEMO_frames && !f.rx.debug_receive);
    f.rx.stop_download_receive();
    QVERIFY(!f.rx.DEMO_frames && !f.rx.debug_receive);
    f.rx.begin_debug_receive();
    QVERIFY(!f.rx.DEMO_frames && f.rx.debug_receive);
    f.rx.stop_debug_receive();
    QVERIFY(!f.rx.DEMO_frames && !f.rx.debug_receive);

    // The reply stays for its reader until the next sender clears the state.
    f.feed(hex("68 00 06 80 EE 16"), false);
    qint32 count = 0;
    ReceiveBuffer frame{};
    f.rx.get_receive_frame(count, frame);
    QCOMPARE(count, 6);
    QCOMPARE(frame, f.rx.rx_buffer);
    f.rx.clear_comm_buffers();
    QVERIFY(!f.rx.reply_OK);
    QCOMPARE(f.rx.rx_count, 0);
}

QTEST_GUILESS_MAIN(TestReceiveDispatcher)
#include "test_receive_dispatcher.moc"
