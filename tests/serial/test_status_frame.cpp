/*
 * Drives a BootLoaderEmulator through a real ComPort the way the tool's handshake does, and checks
 * the status frame, request frames, the chip's misbehaviour switches, the line rate and pacing.
 * Most tests build a chip, open a Tool on the chip's slave path at 1200,n,8,1, and call sync,
 * which sends 7F 7F pulses until frame_complete accepts what Tool::got holds. Tool fills got from
 * the port's received signal, so every check on got runs inside wait_until, which lets that signal
 * be delivered. Tests that look at later traffic clear got after sync so that only new bytes are
 * compared.
 */
#include "emulators/boot_loader_emulator.h"
#include "platform/vb_number.h"
#include "serial/com_port.h"
#include "serial/wait.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

#include <cmath>


namespace {

// The rate the chip listens at before the tool changes it; line_rate_follows_the_tool expects
// line_baud 1200 right after opening with it.
const QString handshake_settings = QStringLiteral("1200,n,8,1");

quint8 at(const QByteArray &bytes, int i)
{
    // QByteArray holds char, which may be signed; the cast gives 0..255, so byte E0 reads as 224
    // and not as a negative value in the Len and sum arithmetic.
    return static_cast<quint8>(bytes[i]);
}

// A reply frame starting at offset has arrived whole (68, Len big-endian, ..., 16).
bool frame_complete(const QByteArray &bytes, int offset = 0)
{
    // Len needs the two bytes after the 68, so fewer than offset + 3 bytes can never be judged.
    if (bytes.size() < offset + 3)
        return false;
    // For a 34-byte frame the header is 68 00 22, and 0 * 256 + 0x22 = 34, so the frame is
    // complete once 34 bytes from offset are held. A zero Len never counts as complete.
    const int len = at(bytes, offset + 1) * 256 + at(bytes, offset + 2);
    return len > 0 && bytes.size() >= offset + len;
}

// The clock as the tool measures it at the handshake rate (k = 1).
double measured_clock(const QByteArray &status)
{
    // Eight big-endian 16-bit counts start at byte 4. Their mean is rounded half to even, so 12.5
    // becomes 12 and 13.5 becomes 14, before the offset and step are applied. One unit of A moves
    // the result by 2061 Hz, which is why the test allows half a step.
    long sum = 0;
    for (int i = 0; i < 8; ++i)
        sum += at(status, 4 + 2 * i) * 256 + at(status, 5 + 2 * i);
    const auto A = round_half_even(sum / 8.0);
    return (A + 6) * 2061.0;
}

// The tool's end of the line: the port and everything it has received.
struct Tool {
    ComPort port;
    QByteArray got;
    QElapsedTimer clock;
    // Clearing got lets the next chunk set this anew.
    qint64 first_byte_ms = -1; // when got stopped being empty, on clock

    Tool()
    {
        clock.start();
        // Each chunk is appended, so got holds everything since the last clear, which may span
        // several frames.
        QObject::connect(&port, &ComPort::received, [this] {
            if (got.isEmpty())
                first_byte_ms = clock.elapsed();
            got += port.read_all();
        });
    }

    bool open(const BootLoaderEmulator &chip, const QString &settings = handshake_settings)
    {
        port.set_device(chip.slave_path());
        // open runs only if the settings were accepted.
        return port.set_settings(settings) && port.open();
    }

    // As the handshake does: 7F 7F every 10 ms until a whole frame has come.
    bool sync(int timeout_ms = 3000)
    {
        // The timer lives on the stack, so the pulses stop when sync returns;
        // one_status_frame_per_power_on starts its own timer to keep them going.
        QTimer pulse;
        pulse.setInterval(10);
        QObject::connect(&pulse, &QTimer::timeout, [this] { port.write("\x7F\x7F"); });
        // The first pair goes out at once, not after the first 10 ms tick.
        port.write("\x7F\x7F");
        pulse.start();
        // Only a frame at offset 0 is judged, so got should be empty when sync starts; a leftover
        // byte would make the header read wrong.
        return wait_until([this] { return frame_complete(got); }, timeout_ms);
    }

    // True when nothing arrives within ms.
    bool stays_quiet(int ms)
    {
        // got must be empty beforehand: otherwise wait_until returns true at once and this returns
        // false.
        return !wait_until([this] { return !got.isEmpty(); }, ms);
    }
};

} // namespace

class TestStatusFrame : public QObject {
    Q_OBJECT
private slots:
    void status_frame_reaches_the_tool_data();
    void status_frame_reaches_the_tool();
    void options_by_revision_letter_data();
    void options_by_revision_letter();
    void one_status_frame_per_power_on();
    void request_frames_are_logged_and_answered();
    void misbehaviour();
    void line_rate_follows_the_tool_data();
    void line_rate_follows_the_tool();
    void pacing_data();
    void pacing();
};

void TestStatusFrame::status_frame_reaches_the_tool_data()
{
    QTest::addColumn<double>("clock_hz");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("flags");
    QTest::newRow("full, 11.0592 MHz") << 11059200.0 << 34 << 0x00;
    // The header bit asks for 46 B9 before later replies, never before the status frame.
    QTest::newRow("header bit") << 22118400.0 << 34 << 0x83;
    QTest::newRow("Len 28") << 24000000.0 << 28 << 0x80;
    QTest::newRow("Len 26") << 6000000.0 << 26 << 0x00;
    QTest::newRow("Len 27") << 3686400.0 << 27 << 0x00;
    QTest::newRow("Len 25") << 33177600.0 << 25 << 0x00;
    QTest::newRow("short, Len 24") << 12000000.0 << 24 << 0x00;
}

void TestStatusFrame::status_frame_reaches_the_tool()
{
    QFETCH(double, clock_hz);
    QFETCH(int, length);
    QFETCH(int, flags);
    BootLoaderProfile profile;
    // clock_counts_for gives the counts that measured_clock averages back; the check below allows
    // 2061 / 2 = 1030.5 Hz of error.
    profile.clock_counts = clock_counts_for(clock_hz);
    profile.frame_length = length;
    profile.flags = static_cast<quint8>(flags);
    profile.firmware_version = 0x26;
    profile.revision = 'G';
    profile.id = QByteArray("\xE0\x62", 2);
    profile.reply_code = 0x50;
    BootLoaderEmulator chip(profile);
    Tool tool;
    QVERIFY(tool.open(chip));
    QVERIFY(tool.sync());

    const QByteArray &frame = tool.got;
    // got must hold exactly one frame, with nothing before or after it.
    QCOMPARE(frame.size(), length);
    QCOMPARE(at(frame, 0), quint8(0x68));
    QCOMPARE(at(frame, 1) * 256 + at(frame, 2), length);
    QCOMPARE(at(frame, 3), quint8(0x50));
    // Wherever Len puts the end, the sum sits just before the 16.
    QCOMPARE(at(frame, length - 2), sum8(frame, 0, length - 2));
    QCOMPARE(at(frame, length - 1), quint8(0x16));
    QVERIFY2(std::abs(measured_clock(frame) - clock_hz) <= 2061 / 2.0,
             qPrintable(QString::number(measured_clock(frame))));
    // A short frame is cut before its sum: the fields past Len - 3 are not sent.
    const auto sent = [length](int index) { return index <= length - 3; };
    // Len 24 gives length - 3 = 21, so version and revision are checked but not the id; Len 27
    // (24) adds the id at 23..24, and Len 28 (25) adds the flags at 25.
    if (sent(21)) {
        QCOMPARE(at(frame, 20), quint8(0x26));
        QCOMPARE(at(frame, 21), quint8('G'));
    }
    if (sent(24))
        QCOMPARE(frame.mid(23, 2), QByteArray("\xE0\x62", 2));
    if (sent(25))
        QCOMPARE(at(frame, 25), quint8(flags));

    // The chip has seen only sync bytes, at least one pair, and has not logged them as request
    // frames.
    const QByteArray received = chip.received_bytes();
    QVERIFY(received.size() >= 2);
    QCOMPARE(received, QByteArray(received.size(), '\x7F'));
    QVERIFY(chip.request_frames().isEmpty());
}

void TestStatusFrame::options_by_revision_letter_data()
{
    QTest::addColumn<char>("revision");
    QTest::addColumn<int>("byte22");
    QTest::addColumn<QByteArray>("bytes26to31");
    // Option i holds 0x10 + i, so each expected byte shows which option lands there: for D and F
    // bytes 26..31 are options 2, 3, 8, 10, 11 then FF, for G options 0, 3, 4, 8, 10, 11; C puts
    // option 1 at byte 22 and H option 0.
    QTest::newRow("C") << 'C' << 0x11 << QByteArray(6, '\xFF');
    QTest::newRow("D") << 'D' << 0xFF << QByteArray("\x12\x13\x18\x1A\x1B\xFF", 6);
    QTest::newRow("F") << 'F' << 0xFF << QByteArray("\x12\x13\x18\x1A\x1B\xFF", 6);
    QTest::newRow("G") << 'G' << 0xFF << QByteArray("\x10\x13\x14\x18\x1A\x1B", 6);
    QTest::newRow("H") << 'H' << 0x10 << QByteArray(6, '\xFF');
}

void TestStatusFrame::options_by_revision_letter()
{
    QFETCH(char, revision);
    QFETCH(int, byte22);
    QFETCH(QByteArray, bytes26to31);
    BootLoaderProfile profile;
    profile.revision = revision;
    profile.id = QByteArray("\x7A", 1);
    ChipOptions options;
    for (int i = 0; i < 16; ++i)
        options[i] = static_cast<quint8>(0x10 + i);

    // status_frame is called without an emulator or port, so the layout is checked apart from the
    // line; the default profile gives 34 bytes.
    const QByteArray frame = status_frame(profile, options);
    QCOMPARE(frame.size(), 34);
    QCOMPARE(at(frame, 22), quint8(byte22));
    QCOMPARE(at(frame, 23), quint8(0x7A));
    QCOMPARE(frame.mid(26, 6), bytes26to31);
}

void TestStatusFrame::one_status_frame_per_power_on()
{
    BootLoaderEmulator chip;
    Tool tool;
    QVERIFY(tool.open(chip));
    QVERIFY(tool.sync());
    const QByteArray first = tool.got;

    // The tool keeps sending sync bytes until it has seen the frame; they get no second one.
    tool.got.clear();
    QTimer pulse;
    QObject::connect(&pulse, &QTimer::timeout, [&tool] { tool.port.write("\x7F\x7F"); });
    pulse.start(10);
    // Nothing, not even a second status frame, may arrive during 200 ms of further pulses.
    QVERIFY(tool.stays_quiet(200));
    pulse.stop();

    // The power cycle re-arms the status frame, and the same profile gives the same bytes.
    chip.power_cycle();
    QVERIFY(tool.sync());
    QCOMPARE(tool.got, first);
}

void TestStatusFrame::request_frames_are_logged_and_answered()
{
    BootLoaderProfile profile;
    profile.flags = 0x80; // replies after the status frame come behind 46 B9
    BootLoaderEmulator chip(profile);
    // The handler sends the first two body bytes back under command 0x50.
    chip.set_command_handler(0x50, [](const RequestFrame &request, CommandContext &context) {
        context.reply(0x50, request.body.left(2));
    });
    Tool tool;
    QVERIFY(tool.open(chip));
    QVERIFY(tool.sync());
    tool.got.clear();

    // A short command's preamble, a good information request, the same with a bad sum.
    tool.port.write(QByteArray("\xFE\xFE\xFE\xFE", 4)
                    + QByteArray("\x46\xB9\x6A\x00\x0A\x50\x04\x00\x36\x01\xFF\x16", 12)
                    + QByteArray("\x46\xB9\x6A\x00\x0A\x50\x04\x00\x36\x01\xFE\x16", 12));
    // Two frames are logged: the FE bytes form none, while both 46 B9 frames do, even the one with
    // a bad sum. In the good one Len 0x0A counts 6A through 16, and 6A + 0A + 50 + 04 + 00 + 36 +
    // 01 = 0xFF matches its sum byte; the other carries FE.
    QVERIFY(wait_until([&] { return chip.request_frames().size() == 2; }, 3000));
    const QList<RequestFrame> frames = chip.request_frames();
    QCOMPARE(frames[0].cmd, quint8(0x50));
    QCOMPARE(frames[0].body, QByteArray("\x04\x00\x36\x01", 4));
    QVERIFY(frames[0].sum_ok);
    QVERIFY(frames[0].end_ok);
    QVERIFY(!frames[1].sum_ok);

    // Only the good request is answered.
    const QByteArray reply("\x46\xB9\x68\x00\x08\x50\x04\x00\xC4\x16", 10);
    // In the reply, 68 + 00 + 08 + 50 + 04 + 00 = 0xC4 is the sum, and Len 8 counts 68 through 16
    // but not the 46 B9 in front.
    QVERIFY(wait_until([&] { return tool.got.size() >= reply.size(); }, 3000));
    // 200 ms more with nothing arriving shows that the bad-sum frame got no reply.
    QVERIFY(!wait_until([&] { return tool.got.size() > reply.size(); }, 200));
    QCOMPARE(tool.got, reply);
}

void TestStatusFrame::misbehaviour()
{
    BootLoaderEmulator chip;
    // The chip built without a profile is expected to send the default profile's frame.
    const QByteArray good = status_frame(BootLoaderProfile(), BootLoaderProfile().option_bytes);
    Tool tool;
    QVERIFY(tool.open(chip));

    chip.set_silent(true);
    // The silent chip stays quiet through 300 ms of pulses, and the next sync still gets one whole
    // frame.
    QVERIFY(!tool.sync(300));
    QVERIFY(tool.got.isEmpty());
    chip.set_silent(false);
    QVERIFY(tool.sync());
    QCOMPARE(tool.got, good);

    chip.power_cycle();
    chip.corrupt_next_sum();
    tool.got.clear();
    QVERIFY(tool.sync());
    QByteArray bad = good;
    // Only the sum byte differs, raised by one with char wraparound, so a sum of FF would become
    // 00.
    bad[bad.size() - 2] = static_cast<char>(bad[bad.size() - 2] + 1);
    QCOMPARE(tool.got, bad);

    chip.power_cycle();
    chip.set_reply_delay_ms(300);
    tool.got.clear();
    QElapsedTimer since_sync;
    since_sync.start();
    QVERIFY(tool.sync());
    // The delay is set after the power cycle; the sync must take at least that long.
    QVERIFY(since_sync.elapsed() >= 300);
    QCOMPARE(tool.got, good); // the corruption was for one frame only
}

void TestStatusFrame::line_rate_follows_the_tool_data()
{
    QTest::addColumn<QString>("settings");
    QTest::addColumn<int>("baud");
    QTest::newRow("115200") << QStringLiteral("115200,n,8,1") << 115200;
    // These rows check that rates labelled as having no B constant still reach the chip.
    QTest::newRow("no B constant: 14400") << QStringLiteral("14400,n,8,1") << 14400;
    QTest::newRow("no B constant: 12800") << QStringLiteral("12800,n,8,1") << 12800;
}

void TestStatusFrame::line_rate_follows_the_tool()
{
    QFETCH(QString, settings);
    QFETCH(int, baud);
    BootLoaderEmulator chip;
    Tool tool;
    QVERIFY(tool.open(chip));
    QCOMPARE(chip.line_baud(), 1200);
    // A settings change on the open port reaches the emulator at once, with no reopen.
    QVERIFY(tool.port.set_settings(settings));
    QCOMPARE(chip.line_baud(), baud);

    // The line survives the tool closing and reopening it, and keeps the rate.
    tool.port.close();
    QVERIFY(tool.port.open());
    QCOMPARE(chip.line_baud(), baud);
    QVERIFY(tool.sync());
}

void TestStatusFrame::pacing_data()
{
    QTest::addColumn<bool>("paced");
    QTest::addColumn<QString>("settings");
    QTest::newRow("paced at 1200") << true << handshake_settings;
    QTest::newRow("paced at 2400") << true << QStringLiteral("2400,n,8,1");
    // The unpaced row shows that the limits below tell paced from unpaced delivery at the same
    // rate.
    QTest::newRow("unpaced at 1200") << false << handshake_settings;
}

void TestStatusFrame::pacing()
{
    QFETCH(bool, paced);
    QFETCH(QString, settings);
    BootLoaderEmulator chip;
    chip.set_pacing(paced);
    Tool tool;
    QVERIFY(tool.open(chip, settings));
    QVERIFY(tool.sync());

    // From the first byte to the last: 33 byte times of 10 bits at the line's rate.
    const qint64 span_ms = tool.clock.elapsed() - tool.first_byte_ms;
    const double line_ms = 33 * 10 * 1000.0 / chip.line_baud();
    if (paced)
        QVERIFY2(span_ms >= 0.9 * line_ms, qPrintable(QString::number(span_ms)));
    else
        QVERIFY2(span_ms < 0.5 * line_ms, qPrintable(QString::number(span_ms)));

    // The other way: the chip has what the tool wrote only once the line could carry it.
    const QByteArray sent(48, '\x55');
    QElapsedTimer since_write;
    since_write.start();
    tool.port.write(sent);
    // endsWith, because the chip's received bytes also hold the earlier 7F 7F pulses.
    QVERIFY(wait_until([&] { return chip.received_bytes().endsWith(sent); }, 3000));
    const qint64 taken_ms = since_write.elapsed();
    // 48 bytes at 1200 baud take 48 * 10 * 1000 / 1200 = 400 ms, so a paced chip has them no
    // sooner than 360 ms.
    const double sent_ms = sent.size() * 10 * 1000.0 / chip.line_baud();
    if (paced)
        QVERIFY2(taken_ms >= 0.9 * sent_ms, qPrintable(QString::number(taken_ms)));
    else
        QVERIFY2(taken_ms < 0.5 * sent_ms, qPrintable(QString::number(taken_ms)));
}

// A QCoreApplication is enough: the port and timers need an event loop, not widgets.
QTEST_GUILESS_MAIN(TestStatusFrame)
#include "test_status_frame.moc"
