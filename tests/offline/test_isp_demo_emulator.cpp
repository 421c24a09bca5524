// The emulated ISP-DEMO program, spoken to with raw frames over its pseudo-terminal.
#include "emulators/isp_demo_emulator.h"
#include "offline/demo_identity.h"
#include "serial/com_port.h"
#include "serial/request_frames.h"
#include "support/bytes_of_hex.h"

#include <QElapsedTimer>
#include <QtTest>

namespace {

// How long a silent program is listened to.
constexpr int silence_ms = 150;

// The tool's side of the line.
class Line {
public:
    // Points the port at the emulator's slave side and applies the settings text before opening. A
    // rejected settings text makes it return false without opening the port. The second test calls
    // it again on the same Line to switch settings in the middle of a session.
    bool open(const IspDemoEmulator &program, const QString &settings)
    {
        port_.set_device(program.slave_path());
        return port_.set_settings(settings) && port_.open();
    }

    // Writes frame and collects what comes back until `expected` bytes came or timeout_ms
    // passed.
    QByteArray send(const QByteArray &frame, int expected, int timeout_ms = 2000)
    {
        // Drops whatever is still buffered from earlier traffic, so the answer holds only bytes
        // that arrive after this frame.
        port_.read_all();
        port_.write(frame);
        QByteArray answer;
        QElapsedTimer clock;
        clock.start();
        // Polls every 2 ms, and QTest::qWait keeps the event loop running between reads. The loop
        // stops once `expected` bytes are in, so one read can return more than expected, and a
        // timeout returns fewer. Callers that expect silence pass 1 byte and silence_ms: an empty
        // result then means nothing came within 150 ms.
        while (answer.size() < expected && clock.elapsed() < timeout_ms) {
            QTest::qWait(2);
            answer += port_.read_all();
        }
        return answer;
    }

    ComPort &port() { return port_; }

private:
    ComPort port_;
};

// The 128 is fixed for every data frame here. data_sum is written by the builder, and callers
// compare it with bytes 5 and 6 of the acknowledgement.
QByteArray B3_frame(qint32 address, const QByteArray &image, quint8 cmd, qint32 &data_sum)
{
    return make_data_frame_new(address, 128, cmd, image, data_sum);
}

} // namespace

class TestIspDemoEmulator : public QObject {
    Q_OBJECT
private slots:
    void a_whole_dialogue();
    void user_code_is_logged_with_its_line_settings();
    void misbehaviour_data();
    void misbehaviour();
};

// Walks the dialogue in order: four B0 handshakes, the B5 identity, B2 and two data frames. Then
// two B1 frames go out, and the test checks the flash the emulator kept.
void TestIspDemoEmulator::a_whole_dialogue()
{
    // Both constructor values come back through the B5 answer: 0x4001 as model code "4001" and
    // 0xE3 as the option byte.
    IspDemoEmulator program(0x4001, 0xE3);
    Line line;
    QVERIFY(line.open(program, QStringLiteral("38400,N,8,1")));

    const QByteArray B0_answer = bytes_of_hex("5A A5 00 08 B0 01 B7 16");
    // Every repeated B0 gets the same 8-byte answer by default; the "first B0" fault row changes
    // exactly this.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(line.send(DEMO_command_frame(0xB0), 8), B0_answer);

    const QByteArray B5 = line.send(DEMO_command_frame(0xB5), 12);
    QCOMPARE(B5.size(), 12);
    const std::optional<DemoIdentity> identity = decode_B5_answer(B5);
    QVERIFY(identity);
    QCOMPARE(identity->model_code, QStringLiteral("4001"));
    QCOMPARE(int(identity->option_byte), 0xE3);

    QCOMPARE(line.send(DEMO_command_frame(0xB2), 8), bytes_of_hex("5A A5 00 08 B2 01 B9 16"));

    // The image is 256 bytes of i*3+1, truncated to a byte. It goes out as two 128-byte frames:
    // the first at 0x0000 with command B3, the second at 0x0080 with B4.
    QByteArray image(256, '\0');
    for (int i = 0; i < image.size(); ++i)
        image[i] = char(i * 3 + 1);
    qint32 sum = 0;
    QByteArray ack = line.send(B3_frame(0x0000, image, 0xB3, sum), 10);
    QCOMPARE(ack.size(), 10);
    QCOMPARE(quint8(ack[4]), quint8(0xB3));
    // The acknowledgement carries the sum big-endian, with byte 5 the high byte and byte 6 the low
    // one.
    QCOMPARE(quint8(ack[5]) * 256 + quint8(ack[6]), sum);
    // This second build overwrites sum, so the next compare checks the second frame's sum.
    ack = line.send(B3_frame(0x0080, image, 0xB4, sum), 10);
    QCOMPARE(quint8(ack[4]), quint8(0xB4));
    QCOMPARE(quint8(ack[5]) * 256 + quint8(ack[6]), sum);

    // Both B1 frames go out in one write and get no answer. The QTRY that follows waits until the
    // emulator has logged two B1 frames, which shows it split the joined bytes.
    QCOMPARE(line.send(DEMO_command_frame(0xB1) + DEMO_command_frame(0xB1), 1, silence_ms),
             QByteArray());
    QTRY_COMPARE(program.frames(0xB1).size(), 2);
    QCOMPARE(program.flash().left(256), image);
    // Flash beyond the 256 written bytes must still read as erased 0xFF.
    QCOMPARE(program.flash().mid(256), QByteArray(IspDemoEmulator::flash_size - 256, '\xFF'));
    // An empty loose-byte log means every byte sent was parsed as part of a frame.
    QVERIFY(program.loose_bytes().isEmpty());
}

void TestIspDemoEmulator::user_code_is_logged_with_its_line_settings()
{
    IspDemoEmulator program;
    Line line;
    QVERIFY(line.open(program, QStringLiteral("38400,N,8,1")));
    // Bytes that look like the start of a frame and are none stay user code.
    line.port().write(bytes_of_hex("12 34 5A AB"));
    // drain waits until the bytes are written. QTRY then waits for the emulator to log them,
    // because the logging happens after the write returns.
    QVERIFY(line.port().drain());
    QTRY_COMPARE(program.loose_bytes().size(), 1);

    // Reopens with other settings. The earlier loose bytes keep the settings that were in force
    // when they came, while line_settings() reports the new ones.
    QVERIFY(line.open(program, QStringLiteral("9600,N,8,2")));
    QCOMPARE(line.send(DEMO_command_frame(0xB0), 8), bytes_of_hex("5A A5 00 08 B0 01 B7 16"));
    const QList<LineBytes> loose = program.loose_bytes();
    QCOMPARE(loose.size(), 1);
    QCOMPARE(loose[0].bytes, bytes_of_hex("12 34 5A AB"));
    QCOMPARE(loose[0].line_settings, QStringLiteral("38400,N,8,1"));
    QCOMPARE(program.line_settings(), QStringLiteral("9600,N,8,2"));
    // A pseudo-terminal takes no parity: the parity paths are the settings text's to test.
    QVERIFY(!line.open(program, QStringLiteral("9600,E,8,1")));
}

// Each row names a fault that misbehaviour() sets up, the frame to send and the exact answer; an
// empty answer means silence is expected.
void TestIspDemoEmulator::misbehaviour_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QByteArray>("answer");

    qint32 sum = 0;
    // The frame carries 128 bytes of 0x11 from address 0x1000; both the "silent to data too" and
    // "wrong sum" rows send it.
    const QByteArray data_frame = B3_frame(0x1000, QByteArray(0x1080, '\x11'), 0xB3, sum);
    QTest::newRow("silent") << "silent" << DEMO_command_frame(0xB0) << QByteArray();
    QTest::newRow("silent to data too") << "silent" << data_frame << QByteArray();
    // misbehaviour() first sends one B0 that is answered, so the row's B0 is the second one and
    // gets nothing.
    QTest::newRow("only the first B0") << "first B0" << DEMO_command_frame(0xB0) << QByteArray();
    QTest::newRow("short B5") << "short B5" << DEMO_command_frame(0xB5)
                              << bytes_of_hex("5A A5 00 0B B5 01 40 01 02 01 16");
    QTest::newRow("B5 with a bad sum") << "bad B5" << DEMO_command_frame(0xB5)
                                       << bytes_of_hex("5A A5 00 0C B5 01 40 01 00 02 03 16");
    QTest::newRow("another model") << "model 0516" << DEMO_command_frame(0xB5)
                                   << bytes_of_hex("5A A5 00 0C B5 01 05 16 07 01 E3 16");
    QTest::newRow("B2 unanswered") << "B2" << DEMO_command_frame(0xB2) << QByteArray();
    // 128 bytes of 11 sum to 0880; one more is echoed.
    QTest::newRow("wrong sum") << "wrong sum" << data_frame
                               << bytes_of_hex("5A A5 00 0A B3 08 81 02 45 16");
    // Equals the good B0 frame except the byte before the end byte (B8 instead of B7). With no
    // fault set, the emulator stays silent but still logs the frame.
    QTest::newRow("a frame with a bad sum gets no answer")
            << "" << bytes_of_hex("5A A5 00 08 B0 01 B8 16") << QByteArray();
}

void TestIspDemoEmulator::misbehaviour()
{
    QFETCH(QString, fault);
    QFETCH(QByteArray, frame);
    QFETCH(QByteArray, answer);

    IspDemoEmulator program(0x4001, 0x00);
    Line line;
    QVERIFY(line.open(program, QStringLiteral("38400,N,8,1")));
    if (fault == QLatin1String("first B0")) {
        program.answer_only_first_B0(true);
        QCOMPARE(line.send(DEMO_command_frame(0xB0), 8), bytes_of_hex("5A A5 00 08 B0 01 B7 16"));
    }
    // set_silent and leave_B2_unanswered are called on every row, with false for rows that do not
    // name them. The other faults are set only on their own row.
    program.set_silent(fault == QLatin1String("silent"));
    if (fault == QLatin1String("short B5"))
        program.set_B5_fault(B5Fault::short_answer);
    if (fault == QLatin1String("bad B5"))
        program.set_B5_fault(B5Fault::bad_sum);
    if (fault == QLatin1String("model 0516"))
        program.set_model(0x0516, 0x07);
    program.leave_B2_unanswered(fault == QLatin1String("B2"));
    if (fault == QLatin1String("wrong sum"))
        program.set_wrong_sums(1);

    // Silent rows wait for a single byte for only 150 ms. Comparing hex text makes a failure print
    // both byte sequences readably.
    const int expected = answer.isEmpty() ? 1 : int(answer.size());
    QCOMPARE(line.send(frame, expected, answer.isEmpty() ? silence_ms : 2000).toHex(' '),
             answer.toHex(' '));
    QTRY_VERIFY(!program.frames().isEmpty()); // heard, also when not answered
}

QTEST_GUILESS_MAIN(TestIspDemoEmulator)
#include "test_isp_demo_emulator.moc"
