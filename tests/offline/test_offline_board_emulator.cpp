/*
 * Drives an emulated offline board through its pseudo-terminal with a raw QSerialPort. It sends
 * sync bytes (AA), command frames from board_command_frame and data frames from board_data_frame,
 * and compares each reply byte for byte with board_reply_frame. Line::exchange writes and then
 * gathers the reply until a short pause, so each call sees one answer or none. Besides the
 * replies, the tests read what the emulator recorded: frames per request type, the count of
 * answered syncs and the two pass memories. Faults are set per request type before the first
 * exchange and shape the answers to the queries that follow.
 */
#include "emulators/offline_board_emulator.h"
#include "offline/board_data_frames.h"
#include "serial/request_frames.h"

#include <QElapsedTimer>
#include <QSerialPort>
#include <QtTest>

namespace {

// Turns spaced hex text such as "46 B9" into its bytes.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// The tool's end of the line, written and read raw.
struct Line {
    QSerialPort port;

    // The baud rate is set only when opening succeeds, so tests check isOpen() before using the
    // line.
    explicit Line(const QString &path)
    {
        port.setPortName(path);
        if (port.open(QIODevice::ReadWrite))
            port.setBaudRate(115200);
    }

    // Sends bytes and collects what comes back: nothing within wait_ms, or everything up to a
    // pause of 50 ms.
    QByteArray exchange(const QByteArray &bytes, int wait_ms = 300)
    {
        // Blocks for up to 1 s until the write is out before listening.
        port.write(bytes);
        port.waitForBytesWritten(1000);
        QByteArray got;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < wait_ms) {
            // Before any reply, the wait covers the rest of wait_ms; once bytes have come, it is
            // only 50 ms more. For example, a reply at 20 ms followed by 50 ms of quiet returns
            // after about 70 ms, while a silent board costs the full 300 ms. qMax keeps the wait
            // at least 1 ms when the clock sits at its limit.
            const int wait = got.isEmpty() ? int(wait_ms - clock.elapsed()) : 50;
            if (port.waitForReadyRead(qMax(wait, 1)))
                got += port.readAll();
            else if (!got.isEmpty())
                break;
        }
        return got;
    }

    // Every command frame here is built with 2 as its second argument.
    QByteArray command(int cmd, int param = 0) { return exchange(board_command_frame(cmd, 2, param)); }
};

} // namespace

// Lets BoardFaults serve as a column type in faults_data.
Q_DECLARE_METATYPE(BoardFaults)

class TestOfflineBoardEmulator : public QObject {
    Q_OBJECT
private slots:
    void sync_and_queries();
    void data_frames_and_passes();
    void faults_data();
    void faults();
};

// The first AA of a connection is answered, later ones are not; then the board reports its
// version and capacity (behind 46 B9 when its profile says so).
void TestOfflineBoardEmulator::sync_and_queries()
{
    // With this profile the 0C answer carries 17 and the 0E answer ends in 20 (32). reply_header
    // puts 46 B9 before every reply.
    OfflineBoardProfile profile;
    profile.version = 0x17;
    profile.capacity_kb = 32;
    profile.extended = true;
    profile.reply_header = true;
    OfflineBoardEmulator board(profile);
    Line line(board.slave_path());
    QVERIFY(line.port.isOpen());

    // Three AA bytes in one write get a single reply.
    QCOMPARE(line.exchange(hex("AA AA AA")), hex("46 B9") + board_reply_frame(0x80));
    QCOMPARE(line.exchange(hex("AA")), QByteArray());
    QCOMPARE(line.command(0x80, 0xF3), hex("46 B9") + board_reply_frame(0x80));
    QCOMPARE(line.command(0x0C), hex("46 B9") + board_reply_frame(0x0C, hex("17")));
    QCOMPARE(line.command(0x0E), hex("46 B9") + board_reply_frame(0x0E, hex("01 20")));
    // So far one sync has been answered and one link request logged.
    QCOMPARE(board.sync_answers(), 1);
    QCOMPARE(board.frames(BoardRequest::link).size(), 1);

    // A power cycle starts a new connection, so the next AA is answered again.
    board.power_cycle();
    QCOMPARE(line.exchange(hex("AA")), hex("46 B9") + board_reply_frame(0x80));
    QCOMPARE(board.sync_answers(), 2);

    // A board that does not hear the sync answers nothing.
    board.power_cycle();
    board.set_silent_at_sync(true);
    QCOMPARE(line.exchange(hex("AA AA")), QByteArray());
    // With the sync unheard, a later query gets no reply either.
    QCOMPARE(line.command(0x0C), QByteArray());
}

// Data frames whose CRC holds are stored and acknowledged; after 86 they go to the second
// pass's memory; a damaged frame gets no answer.
void TestOfflineBoardEmulator::data_frames_and_passes()
{
    // With the default profile, replies carry no 46 B9 header.
    OfflineBoardEmulator board;
    Line line(board.slave_path());
    QByteArray image(0x10000, '\0');
    for (int i = 0; i < image.size(); ++i)
        image[i] = char(i * 3);

    QCOMPARE(line.exchange(hex("AA")), board_reply_frame(0x80));
    QCOMPARE(board_reply_frame(0x80), hex("68 00 07 80 1F D4 16"));
    QCOMPARE(line.command(0x84), board_reply_frame(0x84));
    QCOMPARE(line.exchange(board_data_frame(image, 0x4000, 128, false)), board_reply_frame(0x80));
    QByteArray damaged = board_data_frame(image, 0x4080, 128, false);
    // Byte 20 lies inside the frame, and changing it breaks the CRC. The board stays silent but
    // logs the frame with crc_ok false.
    damaged[20] = char(damaged[20] + 1);
    QCOMPARE(line.exchange(damaged), QByteArray());
    // The frame built with true carries 5 bytes and is logged with command byte 0x30. The damaged
    // frame was not stored, so 0x4000 to 0x4084 (133 bytes) hold the image and 0x4085 onward stays
    // 0xFF.
    QCOMPARE(line.exchange(board_data_frame(image, 0x4080, 5, true)), board_reply_frame(0x80));
    // After 86 and then 80 with F1, data goes to the second pass's memory, and 0x2000 stays 0xFF
    // in the first memory.
    QCOMPARE(line.command(0x86), board_reply_frame(0x86));
    QCOMPARE(line.command(0x80, 0xF1), board_reply_frame(0x80));
    QCOMPARE(line.exchange(board_data_frame(image, 0x2000, 128, false)), board_reply_frame(0x80));

    const QByteArray first = board.memory();
    QCOMPARE(first.mid(0x4000, 133), image.mid(0x4000, 133));
    QCOMPARE(first.mid(0x4085, 4), QByteArray(4, '\xFF'));
    QCOMPARE(first.mid(0x2000, 128), QByteArray(128, '\xFF'));
    QCOMPARE(board.second_pass_memory().mid(0x2000, 128), image.mid(0x2000, 128));
    const QList<BoardFrame> data = board.frames(BoardRequest::data);
    QCOMPARE(data.size(), 4);
    QVERIFY(!data[1].crc_ok);
    QCOMPARE(data[2].cmd, quint8(0x30));
    QCOMPARE(data[3].pass, 2);
    QCOMPARE(board.frames(BoardRequest::pass_link).size(), 1);
}

void TestOfflineBoardEmulator::faults_data()
{
    QTest::addColumn<BoardFaults>("faults");
    QTest::addColumn<QByteArray>("first");  // the answer to the first version query
    QTest::addColumn<QByteArray>("second"); // and to the second

    // The default board reports version 14. bad_crc changes byte 5, and no_end replaces the last
    // byte with 0x15.
    const QByteArray good = board_reply_frame(0x0C, hex("14"));
    QByteArray bad_crc = good;
    bad_crc[5] = char(bad_crc[5] + 1);
    QByteArray no_end = good;
    no_end[no_end.size() - 1] = '\x15';

    // In these rows, a second field of 1 silences one answer and -1 silences every answer, and a
    // first field of 1 lets one good answer through before that. Each of the last three fields
    // spoils one answer, by CRC, end byte or command byte respectively.
    QTest::newRow("silent once") << BoardFaults{0, 1, 0, 0, 0} << QByteArray() << good;
    QTest::newRow("silent always") << BoardFaults{0, -1, 0, 0, 0} << QByteArray() << QByteArray();
    QTest::newRow("after one good answer") << BoardFaults{1, -1, 0, 0, 0} << good << QByteArray();
    QTest::newRow("bad CRC") << BoardFaults{0, 0, 1, 0, 0} << bad_crc << good;
    QTest::newRow("no end byte") << BoardFaults{0, 0, 0, 1, 0} << no_end << good;
    QTest::newRow("another command byte")
            << BoardFaults{0, 0, 0, 0, 1} << board_reply_frame(0x0D, hex("14")) << good;
}

void TestOfflineBoardEmulator::faults()
{
    QFETCH(BoardFaults, faults);
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    // Faults apply only to version queries, so the closing 0E query still gets the default 00 40.
    OfflineBoardEmulator board;
    board.set_faults(BoardRequest::version, faults);
    Line line(board.slave_path());

    QCOMPARE(line.exchange(hex("AA")), board_reply_frame(0x80));
    QCOMPARE(line.command(0x0C), first);
    QCOMPARE(line.command(0x0C), second);
    QCOMPARE(line.command(0x0E), board_reply_frame(0x0E, hex("00 40")));
}

QTEST_GUILESS_MAIN(TestOfflineBoardEmulator)
#include "test_offline_board_emulator.moc"
