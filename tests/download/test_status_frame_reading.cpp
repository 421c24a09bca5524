/*
 * Tests the status-frame readers read_status_frame, measure_clock_Hz and take_status_option_bytes
 * against frames built by hand in a ReceiveBuffer. Each test is data-driven: the _data slot lists
 * rows, and the matching slot fetches one row, builds the frame with frame_of and compares what
 * the reader returns. The rows treat the byte at Len - 2 as the sum, so a field counts as present
 * only when it lies wholly before that byte.
 */
#include "download/status_frame.h"

#include <QtTest>

namespace {

// A status frame of length Len whose bytes 20 to 31 are given (every other byte FF up to
// index 31, wherever the frame ends), as the receive handler would leave it in rx_buffer:
// bytes past the frame are whatever an earlier frame left there.
ReceiveBuffer frame_of(int Len, const QByteArray &bytes_from_20)
{
    ReceiveBuffer frame{};
    // Index 31 is the last byte any row supplies; bytes past it keep the zero the brace
    // initialisation gave them.
    for (int i = 0; i < 32; ++i)
        frame[i] = 0xFF;
    frame[0] = 0x68;
    frame[1] = 0x00;
    // The readers are expected to take Len from index 2, and fields_inside_the_frame checks that
    // it comes back unchanged.
    frame[2] = quint8(Len);
    for (int i = 0; i < bytes_from_20.size(); ++i)
        frame[20 + i] = quint8(bytes_from_20[i]);
    return frame;
}

QByteArray hex(const char *text)
{
    // Lets rows write bytes as spaced hex text, e.g. "36 43 FD" becomes the three bytes 36, 43 and
    // FD.
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

} // namespace

class TestStatusFrameReading : public QObject {
    Q_OBJECT
private slots:
    void fields_inside_the_frame_data();
    void fields_inside_the_frame();
    void clock_from_the_counts_data();
    void clock_from_the_counts();
    void option_bytes_by_letter_data();
    void option_bytes_by_letter();
};

void TestStatusFrameReading::fields_inside_the_frame_data()
{
    QTest::addColumn<int>("Len");
    QTest::addColumn<QByteArray>("bytes");  // from index 20: version, letter, option, ID, flags
    QTest::addColumn<bool>("has_report");
    QTest::addColumn<bool>("has_ID");
    QTest::addColumn<QString>("ID");
    QTest::addColumn<bool>("has_flags");

    // Byte 23 sets the identification's width: 56 stands alone, while E0 takes byte 24 along, so
    // the same bytes give one ID byte or two depending on Len.
    const QByteArray one_byte_ID = hex("36 43 FD 56 00 83");
    const QByteArray two_byte_ID = hex("36 43 FD E0 01 83");
    // Len 24 puts the sum at 22, before the version, so nothing past the counts may be reported.
    QTest::newRow("Len 24: the counts only") << 24 << one_byte_ID << false << false << "" << false;
    QTest::newRow("Len 25: byte 23 is the sum, no identification")
            << 25 << one_byte_ID << true << false << "" << false;
    QTest::newRow("Len 26: one-byte identification")
            << 26 << one_byte_ID << true << true << "56" << false;
    QTest::newRow("Len 26: DF is one byte")
            << 26 << hex("36 43 FD DF 00") << true << true << "DF" << false;
    QTest::newRow("Len 26: E0 announces a second byte that is the sum")
            << 26 << two_byte_ID << true << false << "" << false;
    QTest::newRow("Len 27: two-byte identification, the flags byte is the sum")
            << 27 << two_byte_ID << true << true << "E001" << false;
    // Len 28 puts the sum at 26, after the flags at 25, yet version 25 hex is expected to drop the
    // flags while 26 keeps them.
    QTest::newRow("Len 28, version 2.5: flags not valid")
            << 28 << hex("25 43 FD E0 01 83") << true << true << "E001" << false;
    QTest::newRow("Len 28, version 2.6: flags") << 28 << hex("26 43 FD E0 01 83") << true << true
                                                << "E001" << true;
}

void TestStatusFrameReading::fields_inside_the_frame()
{
    QFETCH(int, Len);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, has_report);
    QFETCH(bool, has_ID);
    QFETCH(QString, ID);
    QFETCH(bool, has_flags);

    const StatusFrame status = read_status_frame(frame_of(Len, bytes));
    QCOMPARE(status.Len, Len);
    QCOMPARE(status.has_report, has_report);
    if (has_report) {
        QCOMPARE(status.version, quint8(bytes[0]));
        QCOMPARE(status.letter, quint8('C'));
        QCOMPARE(status.option, quint8(0xFD));
    }
    QCOMPARE(status.has_ID, has_ID);
    // The ID is compared as the hex text of its two halves joined, so E0 01 reads "E001", and a
    // missing ID must leave both halves empty.
    QCOMPARE(status.ID_hi + status.ID_lo, ID);
    QCOMPARE(status.has_flags, has_flags);
    // flags must read 00 whenever has_flags is false, even in rows where byte 25 holds 83.
    QCOMPARE(status.flags, quint8(has_flags ? 0x83 : 0x00));
}

void TestStatusFrameReading::clock_from_the_counts_data()
{
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<double>("rate");
    QTest::addColumn<qint32>("clock");

    // (A + 6) x 2061 with A the mean of the counts; halves go to the even neighbour.
    QTest::newRow("mean 2.5 gives A = 2") << QList<int>{2, 3, 2, 3, 2, 3, 2, 3} << 1200.0
                                          << qint32(8 * 2061);
    // Mean 3.5 rounds to the even 4, so the clock is (4 + 6) x 2061 = 10 x 2061.
    QTest::newRow("mean 3.5 gives A = 4") << QList<int>{3, 4, 3, 4, 3, 4, 3, 4} << 1200.0
                                          << qint32(10 * 2061);
    // The counts sum to 42880, a mean of 5360, so the clock is (5360 + 6) x 2061 = 11059326 Hz;
    // counts above 255 check that both bytes are read.
    QTest::newRow("11.0592 MHz, counts above one byte")
            << QList<int>{5361, 5359, 5362, 5358, 5360, 5361, 5359, 5360} << 1200.0
            << qint32(5366 * 2061);
    // At 2400 Bd, A = 2 x 5 = 10, which gives (10 + 6) x 2061.
    QTest::newRow("at 2400 Bd the counts weigh twice") << QList<int>{5, 5, 5, 5, 5, 5, 5, 5}
                                                       << 2400.0 << qint32(16 * 2061);
}

void TestStatusFrameReading::clock_from_the_counts()
{
    QFETCH(QList<int>, counts);
    QFETCH(double, rate);
    QFETCH(qint32, clock);

    // Len 34 keeps all 32 bytes inside the frame; each count goes big-endian into bytes 4 to 19,
    // e.g. 5361 = 14F1 becomes 14, F1.
    ReceiveBuffer frame = frame_of(34, {});
    for (int i = 0; i < 8; ++i) {
        frame[4 + 2 * i] = quint8(counts[i] >> 8);
        frame[5 + 2 * i] = quint8(counts[i] & 0xFF);
    }
    QCOMPARE(measure_clock_Hz(frame, rate), clock);
}

void TestStatusFrameReading::option_bytes_by_letter_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<int>("Len");
    QTest::addColumn<QList<int>>("taken"); // element, value pairs; every other element stays 0

    // Byte 22 is 22 hex; bytes 26 to 31 hold 26 to 31 hex.
    QTest::newRow("C: element 1 from byte 22") << "C" << 25 << QList<int>{1, 0x22};
    // D maps bytes 26 to 30 onto elements 2, 3, 8, 10 and 11, the same elements the emulator's 8D
    // layout uses for families 3 to 5.
    QTest::newRow("D: 26 to 30, byte 22 not read")
            << "D" << 33 << QList<int>{2, 0x26, 3, 0x27, 8, 0x28, 10, 0x29, 11, 0x30};
    // Len 32 puts the sum at 30, inside F's run, and the row expects nothing to be taken, not even
    // the bytes before the sum.
    QTest::newRow("F: byte 30 is the sum: none") << "F" << 32 << QList<int>{};
    QTest::newRow("G: 26 to 31")
            << "G" << 34 << QList<int>{0, 0x26, 3, 0x27, 4, 0x28, 8, 0x29, 10, 0x30, 11, 0x31};
    QTest::newRow("G: byte 31 is the sum: none") << "G" << 33 << QList<int>{};
    QTest::newRow("H: element 0 from byte 22") << "H" << 25 << QList<int>{0, 0x22};
    QTest::newRow("A: element 0 from byte 22") << "A" << 34 << QList<int>{0, 0x22};
}

void TestStatusFrameReading::option_bytes_by_letter()
{
    QFETCH(QString, letter);
    QFETCH(int, Len);
    QFETCH(QList<int>, taken);

    // Bytes 23 to 25 (F0 01 00) sit between the option byte at 22 and the run from 26 that the
    // letters D, F and G read.
    const ReceiveBuffer frame = frame_of(Len, hex("36 43 22 F0 01 00 26 27 28 29 30 31"));
    // All 17 elements start at 0, so any element the letter does not map must stay 0.
    std::array<qint16, 17> bytes{};
    take_status_option_bytes(frame, read_status_frame(frame), letter, bytes);
    std::array<qint16, 17> expected{};
    // taken is read in pairs, so {2, 0x26} sets expected[2] = 0x26.
    for (int i = 0; i < taken.size(); i += 2)
        expected[taken[i]] = qint16(taken[i + 1]);
    QCOMPARE(bytes, expected);
}

QTEST_GUILESS_MAIN(TestStatusFrameReading)
#include "test_status_frame_reading.moc"
