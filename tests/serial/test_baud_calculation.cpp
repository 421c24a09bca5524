/*
 * Tests the baud-rate helpers. calculate_baud picks a rate for a clock, chip family and maximum;
 * the others give the double-speed reloads, the timing bytes, clock_step and WDT_pin_address. The
 * untouched_ constants preset calculate_baud's out parameters, so each row can tell which outputs
 * the call wrote. The expected numbers are pinned values that the test does not derive.
 */
#include "serial/baud_calculation.h"
#include "serial/baud_frames.h"

#include <QtTest>

namespace {
// Presets for the outputs: a value still equal to one after the call shows that output was not
// written.
constexpr qint32 untouched_baud = -7;
constexpr float untouched_error = -77;
constexpr qint16 untouched_mode = -1;
} // namespace

class TestBaudCalculation : public QObject {
    Q_OBJECT
private slots:
    void calculate_baud_data();
    void calculate_baud();
    void double_speed_reload_data();
    void double_speed_reload();
    void timing_bytes_data();
    void timing_bytes();
    void clock_steps_data();
    void clock_steps();
    void watchdog_pin_data();
    void watchdog_pin();
};

void TestBaudCalculation::calculate_baud_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<qint32>("clock");
    QTest::addColumn<qint32>("max_rate");
    QTest::addColumn<int>("MaxNo_in");
    QTest::addColumn<qint32>("N");
    QTest::addColumn<int>("MaxNo_out");
    QTest::addColumn<qint32>("baud");
    QTest::addColumn<float>("error");
    QTest::addColumn<int>("mode");

    // N is the return value and MaxNo_out what MaxNo holds afterwards. In these rows family 2
    // never writes the mode, while families 4 and 6 write it whenever a rate is chosen.
    QTest::newRow("family 2, 11.0592 MHz") << 2 << 11059200 << 115200 << 100 << 3 << 11 << 115200 << 0.0f << int(untouched_mode);
    // When a rate is chosen, MaxNo comes back as its place in the rate list these rows show: 1200
    // at 0, 2400 at 1, 12800 at 5, 14400 at 6, 19200 at 7, 38400 at 9, 57600 at 10 and 115200 at
    // 11.
    QTest::newRow("family 4, 11.0592 MHz") << 4 << 11059200 << 115200 << 100 << 6 << 11 << 115200 << 0.0f << 0xC0;
    QTest::newRow("family 2, 12 MHz: +8.5 % and -7 % refused") << 2 << 12000000 << 115200 << 100 << 10 << 9 << 38400 << -2.34375f << int(untouched_mode);
    QTest::newRow("family 4, 12 MHz") << 4 << 12000000 << 115200 << 100 << 13 << 10 << 57600 << 0.160256f << 0xC0;
    QTest::newRow("family 2, 7.3728 MHz: N 2 refused at 0 %") << 2 << 7372800 << 115200 << 100 << 4 << 10 << 57600 << 0.0f << int(untouched_mode);
    QTest::newRow("family 4, 7.3728 MHz") << 4 << 7372800 << 115200 << 100 << 4 << 11 << 115200 << 0.0f << 0xC0;
    QTest::newRow("family 4, 1 MHz") << 4 << 1000000 << 115200 << 100 << 5 << 5 << 12800 << -2.34375f << 0xC0;
    QTest::newRow("family 2, 1 MHz") << 2 << 1000000 << 115200 << 100 << 13 << 1 << 2400 << 0.160256f << int(untouched_mode);
    QTest::newRow("family 6, 33.1776 MHz, maximum 1200: counts of 256 refused") << 6 << 33177600 << 1200 << 100 << 144 << 0 << 1200 << 0.0f << 0x80;
    // The edges of the error windows, -3.0 % (families 3, 4, 6) or -3.2 % up to +4.0 %, all
    // open: a produced rate exactly on an edge is refused. Exactly -3.2 % is no single-
    // precision result; the nearest on either side pin that edge.
    QTest::newRow("family 4, 148,992 Hz: exactly -3.0 % refused") << 4 << 148992 << 115200 << 100 << -1 << 11 << untouched_baud << untouched_error << int(untouched_mode);
    QTest::newRow("family 2, 148,992 Hz: -3.0 % within -3.2 %") << 2 << 148992 << 115200 << 100 << 4 << 0 << 1200 << -3.0f << int(untouched_mode);
    QTest::newRow("family 2, 185,856 Hz: just below -3.2 % refused") << 2 << 185856 << 115200 << 100 << -1 << 11 << untouched_baud << untouched_error << int(untouched_mode);
    QTest::newRow("family 2, 2,230,272 Hz: just above -3.2 % taken") << 2 << 2230272 << 115200 << 100 << 5 << 6 << 14400 << -3.2f << int(untouched_mode);
    // Refused at exactly +4.0 %, the search goes on down to 14400 at about -0.95 %.
    QTest::newRow("family 2, 3,194,880 Hz: exactly +4.0 % refused") << 2 << 3194880 << 115200 << 100 << 7 << 6 << 14400 << -0.952379f << int(untouched_mode);
    QTest::newRow("family 4, 9,584,640 Hz: exactly +4.0 % refused") << 4 << 9584640 << 115200 << 100 << 16 << 9 << 38400 << -2.5f << 0xC0;
    // MaxNo 10 caps the search at entry 10, 57600, though 115200 fits this clock at 0 % in the
    // first row.
    QTest::newRow("search below a refused rate") << 2 << 11059200 << 115200 << 10 << 6 << 10 << 57600 << 0.0f << int(untouched_mode);
    QTest::newRow("maximum 19200") << 2 << 11059200 << 19200 << 100 << 18 << 7 << 19200 << 0.0f << int(untouched_mode);
    // Nothing chosen: -1 and the out values untouched (MaxNo cut to 11 all the same).
    QTest::newRow("MaxNo 0") << 2 << 11059200 << 115200 << 0 << -1 << 0 << untouched_baud << untouched_error << int(untouched_mode);
    QTest::newRow("clock 0 Hz") << 4 << 0 << 115200 << 100 << -1 << 11 << untouched_baud << untouched_error << int(untouched_mode);
    QTest::newRow("nothing fits the clock") << 2 << 30000 << 115200 << 100 << -1 << 11 << untouched_baud << untouched_error << int(untouched_mode);
    QTest::newRow("a maximum no rate meets") << 4 << 11059200 << 600 << 100 << -1 << 11 << untouched_baud << untouched_error << int(untouched_mode);
}

void TestBaudCalculation::calculate_baud()
{
    QFETCH(int, family);
    QFETCH(qint32, clock);
    QFETCH(qint32, max_rate);
    QFETCH(int, MaxNo_in);
    QFETCH(qint32, N);
    QFETCH(int, MaxNo_out);
    QFETCH(qint32, baud);
    QFETCH(float, error);
    QFETCH(int, mode);

    qint16 MaxNo = qint16(MaxNo_in);
    qint32 chosen = untouched_baud;
    float errNumb = untouched_error;
    qint16 double_baud = untouched_mode;
    QCOMPARE(::calculate_baud(clock, MaxNo, chosen, errNumb, double_baud, family, max_rate), N);
    QCOMPARE(int(MaxNo), MaxNo_out);
    QCOMPARE(chosen, baud);
    // The error is compared within 1e-4 rather than exactly, and the actual value is printed when
    // it misses.
    QVERIFY2(std::abs(errNumb - error) < 1e-4f, qPrintable(QString::number(errNumb)));
    QCOMPARE(int(double_baud), mode);
}

void TestBaudCalculation::double_speed_reload_data()
{
    QTest::addColumn<int>("H");
    QTest::addColumn<int>("L");
    QTest::addColumn<bool>("double_speed");
    QTest::addColumn<QByteArray>("main_and_alt"); // H L H_alt L_alt afterwards

    // H and L form a 16-bit reload whose distance from 0x10000 is the C of the row name: FFFD is 3
    // and FED4 is 300.
    QTest::newRow("single speed, C 3") << 0xFF << 0xFD << false << QByteArray::fromHex("FFFDFFFA");
    // Single speed keeps the main reload and doubles C for the alternate, so FFFA is 6 and FDA8 is
    // 600. Double speed halves C for the main, rounding half to even, and keeps the original C as
    // the alternate.
    QTest::newRow("double speed, C 3: 1.5 rounds to 2") << 0xFF << 0xFD << true << QByteArray::fromHex("FFFEFFFD");
    QTest::newRow("double speed, C 5: 2.5 rounds to 2") << 0xFF << 0xFB << true << QByteArray::fromHex("FFFEFFFB");
    QTest::newRow("single speed, C 300") << 0xFE << 0xD4 << false << QByteArray::fromHex("FED4FDA8");
}

void TestBaudCalculation::double_speed_reload()
{
    QFETCH(int, H);
    QFETCH(int, L);
    QFETCH(bool, double_speed);
    QFETCH(QByteArray, main_and_alt);
    MCU_status chip;
    chip.baud_H = qint16(H);
    chip.baud_L = qint16(L);
    chip.double_speed = double_speed;
    set_double_speed_baud_reload(chip);
    // The four fields are packed into bytes so one hex comparison shows them all; char() keeps
    // only each field's low byte.
    const QByteArray after = QByteArray(1, char(chip.baud_H)) + char(chip.baud_L)
            + char(chip.baud_H_alt) + char(chip.baud_L_alt);
    QCOMPARE(after.toHex(), main_and_alt.toHex());
}

void TestBaudCalculation::timing_bytes_data()
{
    QTest::addColumn<int>("timing");
    QTest::addColumn<int>("expected");

    // set_timing_byte takes the rate and the clock; at 11.0592 MHz the byte falls as the rate
    // rises and stays at 23 from 9600 up.
    QTest::newRow("set, 1200") << int(set_timing_byte(1200, 11059200)) << 38;
    QTest::newRow("set, 2400") << int(set_timing_byte(2400, 11059200)) << 35;
    QTest::newRow("set, 4800") << int(set_timing_byte(4800, 11059200)) << 30;
    QTest::newRow("set, 9600") << int(set_timing_byte(9600, 11059200)) << 23;
    QTest::newRow("set, 115200") << int(set_timing_byte(115200, 11059200)) << 23;
    QTest::newRow("set, 1200 above 68 MHz") << int(set_timing_byte(1200, 100e6)) << 76;
    QTest::newRow("set, 115200 above 68 MHz") << int(set_timing_byte(115200, 100e6)) << 46;
    // Double speed at 100 MHz: the test frame looks at the working clock of 50 MHz.
    QTest::newRow("test, working clock 50 MHz") << int(test_timing_byte(50e6, false)) << 40;
    QTest::newRow("test, working clock 70 MHz") << int(test_timing_byte(70e6, false)) << 80;
    // With its second argument true, test_timing_byte gives a byte that falls as the clock rises,
    // is capped at 255 for slow or missing clocks, and reaches 2 at 100 MHz.
    QTest::newRow("TL, 2 MHz") << int(test_timing_byte(2e6, true)) << 68;
    QTest::newRow("TL, 10 MHz") << int(test_timing_byte(10e6, true)) << 10;
    QTest::newRow("TL, 16 MHz") << int(test_timing_byte(16e6, true)) << 5;
    QTest::newRow("TL, 18.432 MHz") << int(test_timing_byte(18.432e6, true)) << 4;
    QTest::newRow("TL, 21 MHz") << int(test_timing_byte(21e6, true)) << 3;
    QTest::newRow("TL, 100 MHz: no doubling") << int(test_timing_byte(100e6, true)) << 2;
    QTest::newRow("TL, 0.5 MHz: capped") << int(test_timing_byte(0.5e6, true)) << 255;
    QTest::newRow("TL, no clock") << int(test_timing_byte(0, true)) << 255;
}

void TestBaudCalculation::timing_bytes()
{
    QFETCH(int, timing);
    QFETCH(int, expected);
    QCOMPARE(timing, expected);
}

void TestBaudCalculation::clock_steps_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<double>("clock");
    QTest::addColumn<int>("step");

    // Family 1 has four steps, from 0x83 down to 0x80 as the clock rises; 4.4 MHz and 4.5 MHz land
    // on different steps, the latter taken as 5 MHz.
    QTest::newRow("1: 4 MHz") << 1 << 4.4e6 << 0x83;
    QTest::newRow("1: 4.5 MHz rounds to 5") << 1 << 4.5e6 << 0x82;
    QTest::newRow("1: 29 MHz") << 1 << 29e6 << 0x81;
    QTest::newRow("1: 30 MHz") << 1 << 30e6 << 0x80;
    QTest::newRow("2: 5 MHz") << 2 << 5e6 << 0x83;
    QTest::newRow("2: 10 MHz") << 2 << 10e6 << 0x82;
    QTest::newRow("2: 19 MHz") << 2 << 19e6 << 0x81;
    QTest::newRow("2: 20 MHz") << 2 << 20e6 << 0x80;
    // The rows for families 3 and 6 fall on the same ladder as family 4's, which runs from 0x87 at
    // 1 MHz down to 0x80 at 25 MHz.
    QTest::newRow("4: 1 MHz") << 4 << 1e6 << 0x87;
    QTest::newRow("3: 2 MHz") << 3 << 2e6 << 0x86;
    QTest::newRow("6: 3 MHz") << 6 << 3e6 << 0x85;
    QTest::newRow("4: 6 MHz") << 4 << 6e6 << 0x84;
    QTest::newRow("4: 12 MHz") << 4 << 12e6 << 0x83;
    QTest::newRow("4: 20 MHz") << 4 << 20e6 << 0x82;
    QTest::newRow("4: 24 MHz") << 4 << 24e6 << 0x81;
    QTest::newRow("4: 25 MHz") << 4 << 25e6 << 0x80;
    QTest::newRow("0: always 80") << 0 << 1e6 << 0x80;
}

void TestBaudCalculation::clock_steps()
{
    QFETCH(int, family);
    QFETCH(double, clock);
    QFETCH(int, step);
    QCOMPARE(int(clock_step(family, clock)), step);
}

void TestBaudCalculation::watchdog_pin_data()
{
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<QString>("pin");
    QTest::addColumn<int>("address");

    // For a four-character pin the address has the digit after the point as its high nibble and
    // the port digit as its low nibble, so P1.3 gives 0x31.
    QTest::newRow("P1.3") << true << "P1.3" << 0x31;
    QTest::newRow("P4.2") << true << "P4.2" << 0x24;
    // Any other length, or no pin chosen, gives 0xFF; a pin of the right length without digits
    // gives 0x00.
    QTest::newRow("another length") << true << "P1.35" << 0xFF;
    QTest::newRow("no pin chosen") << false << "P1.3" << 0xFF;
    QTest::newRow("no digits") << true << "Px.y" << 0x00;
}

void TestBaudCalculation::watchdog_pin()
{
    QFETCH(bool, chosen);
    QFETCH(QString, pin);
    QFETCH(int, address);
    QCOMPARE(int(WDT_pin_address(chosen, pin)), address);
}

QTEST_GUILESS_MAIN(TestBaudCalculation)
#include "test_baud_calculation.moc"
