/*
 * Feeds raw bytes into ReceiveDispatcher::MSComm1_OnComm, either as one read or one byte per call,
 * and checks what the dispatcher leaves behind. Boot-loader frames (68 … 16, checked by sum or
 * CRC) set reply_OK, and ISP-DEMO frames (5A A5 … 16) set DEMO_reply_OK. The tests also check
 * Timer2_expired, rx_count and the bytes stored from the start of rx_buffer. Fixture turns a Mode
 * into the expect_reply, CRC_mode and header_sync fields, and calls begin_download_receive for
 * ISP-DEMO framing. Each row of frames() must give the same result both ways of feeding.
 */
#include "serial/receive_dispatcher.h"

#include <QtTest>

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Only demo switches to ISP-DEMO framing. boot_loader_deaf clears expect_reply, boot_loader_crc
// sets CRC_mode, and boot_loader_header sets header_sync.
enum Mode { boot_loader, boot_loader_crc, boot_loader_header, boot_loader_deaf, demo };

// A boot-loader reply of `len` bytes in all (68, Len, code 80, filler, sum, 16).
QByteArray reply_of_length(int len)
{
    QByteArray frame(len, '\x11');
    frame[0] = '\x68';
    // The length is stored high byte first; for 2101 that is 08 35.
    frame[1] = char(len >> 8);
    frame[2] = char(len & 0xFF);
    frame[3] = '\x80';
    // The sum is the 8-bit wrap of every byte before it. For a length of 6 it is 0x68 + 0x00 +
    // 0x06 + 0x80 = 0xEE, which gives the good frame 68 00 06 80 EE 16 used throughout.
    quint8 sum = 0;
    for (int i = 0; i < len - 2; ++i)
        sum += quint8(frame[i]);
    frame[len - 2] = char(sum);
    frame[len - 1] = '\x16';
    return frame;
}

struct Fixture {
    ReceiveDispatcher rx;

    explicit Fixture(Mode mode)
    {
        rx.expect_reply = mode != boot_loader_deaf;
        rx.CRC_mode = mode == boot_loader_crc;
        rx.header_sync = mode == boot_loader_header;
        if (mode == demo)
            rx.begin_download_receive();
    }

    // Feeding one byte per call checks that the framing state carries across calls, not just
    // within a single read.
    void feed(const QByteArray &bytes, bool one_byte_per_event)
    {
        if (!one_byte_per_event) {
            rx.MSComm1_OnComm(bytes);
            return;
        }
        for (const char c : bytes)
            rx.MSComm1_OnComm(QByteArray(1, c));
    }

    // This reads count bytes from the start of rx_buffer whatever rx_count says. That is how a
    // failed CRC frame is shown to keep its first bytes while rx_count is 7.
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
    // Bytes that follow a complete frame are added to rx_count (8) and stored behind it.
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
    // 2101 bytes is the longest frame accepted and 2102 the first rejected. Only the first 8
    // stored bytes are compared.
    QTest::newRow("boot loader, longest frame the buffer holds") << boot_loader << reply_of_length(2101) << true << false << false << 2101 << reply_of_length(2101).left(8);
    QTest::newRow("boot loader, declared longer than the buffer") << boot_loader << reply_of_length(2102) << false << false << false << 0 << QByteArray();
    QTest::newRow("board, good CRC") << boot_loader_crc << hex("68 00 07 80 1F D4 16") << true << false << false << 7 << hex("68 00 07 80 1F D4 16");
    // With a bad CRC the seven bytes stay counted, yet reply_OK is false and Timer2_expired is
    // set.
    QTest::newRow("board, bad CRC keeps the bytes") << boot_loader_crc << hex("68 00 07 80 1F D5 16") << false << false << true << 7 << hex("68 00 07 80");
    const QByteArray demo_reply = hex("5A A5 00 08 B0 01 B7 16");
    QTest::newRow("ISP-DEMO, good sum") << demo << demo_reply << false << true << false << 8 << demo_reply;
    QTest::newRow("ISP-DEMO, leading byte dropped") << demo << hex("33") + demo_reply << false << true << false << 8 << demo_reply;
    QTest::newRow("ISP-DEMO, 5A then no A5 drops both") << demo << hex("5A") + demo_reply << false << false << false << 0 << QByteArray();
    QTest::newRow("ISP-DEMO, bad sum") << demo << hex("5A A5 00 08 B0 01 B8 16") << false << false << false << 0 << QByteArray();
    QTest::newRow("ISP-DEMO, wrong end byte") << demo << hex("5A A5 00 08 B0 01 B7 15") << false << false << false << 0 << QByteArray();
    // The declared length 0x0836 is 8 × 256 + 0x36 = 2102, one more than the boot-loader limit
    // above.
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
        // A fresh Fixture for each way of feeding, so the byte-per-call pass does not inherit
        // state from the single read.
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

void TestReceiveDispatcher::routing()
{
    Fixture f(boot_loader);
    // begin_download_receive and stop_download_receive switch DEMO_frames on and off. Here they
    // are checked before any bytes arrive.
    f.rx.begin_download_receive();
    QVERIFY(f.rx.DEMO_frames);
    f.rx.stop_download_receive();
    QVERIFY(!f.rx.DEMO_frames);

    // The reply stays for its reader until the next sender clears the state.
    f.feed(hex("68 00 06 80 EE 16"), false);
    qint32 count = 0;
    ReceiveBuffer frame{};
    // get_receive_frame hands out both the count and a copy of the whole buffer, as the comparison
    // with rx_buffer shows.
    f.rx.get_receive_frame(count, frame);
    QCOMPARE(count, 6);
    QCOMPARE(frame, f.rx.rx_buffer);
    // Only clear_comm_buffers resets reply_OK and rx_count; reading the frame does not.
    f.rx.clear_comm_buffers();
    QVERIFY(!f.rx.reply_OK);
    QCOMPARE(f.rx.rx_count, 0);
}

QTEST_GUILESS_MAIN(TestReceiveDispatcher)
#include "test_receive_dispatcher.moc"
