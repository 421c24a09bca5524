/*
 * Compares frame builders byte for byte with fixed expected byte sequences. It covers command,
 * board, short and two layouts of data frames, erase, watchdog-pin, and rate test and set frames.
 * It also checks the running sums the data builders return, and compares a table-driven CRC-16
 * with a bitwise one. Builders run in the _data slot and travel in the built column, so frames()
 * only compares upper-case hex text; rows that cut with mid or right check a single field.
 */
#include "serial/baud_frames.h"
#include "serial/checksums.h"
#include "serial/request_frames.h"

#include <QtTest>

namespace {

// Removes spaces first, so the expected frames can be written grouped by byte.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Both wrappers hide the sum out-parameter, for rows that check only the frame bytes.
QByteArray data_frame(qint32 address, int count, quint8 cmd, const QByteArray &source)
{
    qint32 sum = 0;
    return make_data_frame(address, count, cmd, source, sum);
}

QByteArray DEMO_data_frame(qint32 address, int count, quint8 cmd, const QByteArray &source)
{
    qint32 sum = 0;
    return make_data_frame_new(address, count, cmd, source, sum);
}

// CRC16_table gives the low byte first, and this keeps that order in a two-byte array.
QByteArray crc(const QByteArray &bytes)
{
    const auto lo_hi = CRC16_table(bytes, 0, bytes.size());
    return QByteArray(1, char(lo_hi[0])) + char(lo_hi[1]);
}

} // namespace

class TestFrames : public QObject {
    Q_OBJECT
private slots:
    void frames_data();
    void frames();
    void data_sums();
    void crc_table_entries();
    void bitwise_crc_agrees_with_the_table();
};

void TestFrames::frames_data()
{
    QTest::addColumn<QByteArray>("built");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("command 52, family 2") << command_frame(0x52, 2, 0x00)
                                          << hex("46 B9 6A 00 0A 52 02 00 36 01 FF 16");
    // A parameter of 0x100 keeps only its low byte, 00, so the frame equals the one in the row
    // above.
    QTest::newRow("command, a parameter beyond a byte is 00")
            << command_frame(0x52, 2, 0x100) << hex("46 B9 6A 00 0A 52 02 00 36 01 FF 16");
    QTest::newRow("board command 80, family 6, param F1")
            << board_command_frame(0x80, 6, 0xF1) << hex("46 B9 6A 00 0B 80 06 F1 36 01 41 E2 16");
    QTest::newRow("short 80") << short_command_frame(0x80) << hex("FE FE FE FE 46 B9 6A 00 06 80 F0 16");
    QTest::newRow("short 81") << short_command_frame(0x81) << hex("FE FE FE FE 46 B9 6A 00 06 81 F1 16");
    QTest::newRow("short 82") << short_command_frame(0x82) << hex("FE FE FE FE 46 B9 6A 00 06 82 F2 16");
    QTest::newRow("short 8A") << short_command_frame(0x8A) << hex("FE FE FE FE 46 B9 6A 00 06 8A FA 16");
    QTest::newRow("short 95") << short_command_frame(0x95) << hex("FE FE FE FE 46 B9 6A 00 06 95 05 16");
    // A code with no short frame gives an empty array.
    QTest::newRow("short 83 does not exist") << short_command_frame(0x83) << QByteArray();
    QTest::newRow("data, N 0") << data_frame(0, 0, 0x00, {})
                               << hex("46 B9 6A 00 0C 00 00 00 00 00 00 00 76 16");
    // The builder takes count bytes from source starting at address, so the source is padded with
    // 0x1234 zeros to put the three data bytes at that offset.
    QTest::newRow("data, resent, 3 bytes at 1234")
            << data_frame(0x1234, 3, 0x30, QByteArray(0x1234, '\0') + hex("01 02 FF"))
            << hex("46 B9 6A 00 0F 30 00 00 12 34 00 03 01 02 FF F4 16");
    // With address 1 and count 2, only one source byte exists; the missing byte goes out as 00 and
    // is left out of the sum.
    QTest::newRow("data past the source: 00, not summed")
            << data_frame(1, 2, 0x00, hex("AA BB")) << hex("46 B9 6A 00 0E 00 00 00 00 01 00 02 BB 00 36 16");
    QTest::newRow("ISP-DEMO data, N 0, B3 at 1000")
            << DEMO_data_frame(0x1000, 0, 0xB3, {}) << hex("5A A5 00 0E B3 00 00 10 00 00 00 01 D0 16");
    // Only the two sum bytes and the end byte are compared. 128 bytes of FF sum past 32767, and
    // the field must still carry that sum whole.
    QTest::newRow("ISP-DEMO data, 128 x FF, sum above 32767")
            << DEMO_data_frame(0, 128, 0xB3, QByteArray(128, '\xFF')).right(3) << hex("82 40 16");
    QTest::newRow("DEMO B0") << DEMO_command_frame(0xB0) << hex("5A A5 00 08 B0 01 B7 16");
    QTest::newRow("DEMO B1") << DEMO_command_frame(0xB1) << hex("5A A5 00 08 B1 01 B8 16");
    QTest::newRow("DEMO B2") << DEMO_command_frame(0xB2) << hex("5A A5 00 08 B2 01 B9 16");
    QTest::newRow("DEMO B5") << DEMO_command_frame(0xB5) << hex("5A A5 00 08 B5 01 BC 16");
    QTest::newRow("information") << info_request_frame() << hex("46 B9 6A 00 06 50 C0 16");
    QTest::newRow("erase, no addresses") << erase_frame(124, 0x10000, 0x10000, false)
                                         << hex("46 B9 6A 00 0D 84 7C 33 33 33 33 33 33 A9 16");
    QTest::newRow("erase, addresses") << erase_frame(255, 0x1F000, 0x1FFFF, true)
                                      << hex("46 B9 6A 00 0D 84 FF 01 F0 00 01 FF FF EA 16");
    QTest::newRow("watchdog pin P1.3") << WDT_address_frame(WDT_pin_address(true, "P1.3"))
                                       << hex("46 B9 6A 00 07 86 31 28 16");
    QTest::newRow("rate test, family 2, 11.0592 MHz")
            << baud_test_frame(0xFF, 0xFD, test_timing_byte(11059200, false), clock_step(2, 11059200))
            << hex("46 B9 6A 00 0C 8F FF FD 00 06 28 81 B0 16");
    QTest::newRow("rate set, family 2, 11.0592 MHz")
            << baud_set_frame(0xFF, 0xFD, set_timing_byte(115200, 11059200))
            << hex("46 B9 6A 00 0B 8E FF FD 00 06 17 1C 16");
    QTest::newRow("rate test, family 4, 11.0592 MHz")
            << baud_test_frame(0xC0, 0xFA, test_timing_byte(11059200, false), clock_step(4, 11059200))
            << hex("46 B9 6A 00 0C 8F C0 FA 3F 0C 28 83 B5 16");
    // count_x2 tops out at 254 in the test frame, at 255 in the set frame.
    QTest::newRow("rate test, L 00") << baud_test_frame(0xFF, 0x00, 40, 0x80).mid(9, 1) << hex("FE");
    QTest::newRow("rate set, L 00") << baud_set_frame(0xFF, 0x00, 23).mid(9, 1) << hex("FF");
    QTest::newRow("rate test, L C8") << baud_test_frame(0xFF, 200, 40, 0x80).mid(9, 1) << hex("70");
    QTest::newRow("rate set, L C8") << baud_set_frame(0xFF, 200, 23).mid(9, 1) << hex("70");
    // The nine digits are the usual CRC check input. An empty input leaves the initial register
    // value, FF FF.
    QTest::newRow("CRC check value") << crc("123456789") << hex("37 4B");
    QTest::newRow("CRC of nothing") << crc({}) << hex("FF FF");
    QTest::newRow("CRC of a board reply") << crc(hex("68 00 07 80")) << hex("1F D4");
}

void TestFrames::frames()
{
    QFETCH(QByteArray, built);
    QFETCH(QByteArray, expected);
    QCOMPARE(built.toHex(' ').toUpper(), expected.toHex(' ').toUpper());
}

void TestFrames::data_sums()
{
    // The sum is an output reset on each call, so a starting -1 becomes 0 for an empty frame.
    qint32 sum = -1;
    make_data_frame(0, 0, 0x00, {}, sum);
    QCOMPARE(sum, 0);
    make_data_frame(0, 3, 0x00, QByteArray::fromHex("80 90 FF"), sum);
    // 0x80 + 0x90 + 0xFF = 0x20F, and the 8-bit sum keeps only 0x0F.
    QCOMPARE(sum, 0x0F); // 8-bit
    make_data_frame_new(0, 128, 0xB3, QByteArray(128, '\xFF'), sum);
    // This layout does not truncate: 128 × 0xFF = 0x7F80.
    QCOMPARE(sum, 0x7F80); // plain
    // The frame carries the true S: the data sum plus the header bytes.
    const QByteArray frame = make_data_frame_new(0x1000, 128, 0xB4, QByteArray(0x1080, '\xFF'), sum);
    // The returned sum is only the data's 0x7F80. The two sum bytes at indexes 139 and 140 hold S,
    // the total including the header bytes, high byte first.
    const int S = 0x7F80 + 0x5A + 0xA5 + 0x00 + 0x8E + 0xB4 + 0x10 + 0x80;
    QCOMPARE(quint8(frame[139]), quint8(S / 256));
    QCOMPARE(quint8(frame[140]), quint8(S % 256));
}

void TestFrames::crc_table_entries()
{
    // Entry 0 is zero in both halves of the table, as in any table-driven CRC.
    QCOMPARE(GetCRCLo(0), quint8(0x00));
    QCOMPARE(GetCRCHi(0), quint8(0x00));
    QCOMPARE(GetCRCLo(1), quint8(0xC1));
    QCOMPARE(GetCRCHi(1), quint8(0xC0));
    QCOMPARE(GetCRCLo(0xFF), quint8(0x40));
    QCOMPARE(GetCRCHi(0xFF), quint8(0x40));
}

void TestFrames::bitwise_crc_agrees_with_the_table()
{
    QByteArray buffer;
    // 300 bytes of a simple pattern, (i * 37 + 11) & 0xFF, so every start offset sees different
    // data.
    for (int i = 0; i < 300; ++i)
        buffer.append(char((i * 37 + 11) & 0xFF));
    // Starts 0, 5 and 299 cover the whole buffer, an offset span, and a single byte.
    for (const int start : {0, 5, 299}) {
        const auto table = CRC16_table(buffer, start, buffer.size() - start);
        const auto bitwise = CRC16_bit(buffer, start, buffer.size() - start);
        QCOMPARE(bitwise[0], table[1]); // high byte first
        QCOMPARE(bitwise[1], table[0]);
    }
}

QTEST_GUILESS_MAIN(TestFrames)
#include "test_frames.moc"
