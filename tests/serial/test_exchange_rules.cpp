/*
 * Checks table-driven rules for exchanges with a chip. These are the reply timeout from clock and
 * baud rate, the erase sector count from revision, firmware version, model and buffer end, and the
 * erase address range from a download plan and an option byte. They also include the ISP size and
 * header flag looked up by firmware version index. Each rule is a free function compared row by
 * row with expected values. MCU_status only turns a version text into firmware_version_index().
 */
#include "records/mcu_status.h"
#include "serial/erase_plan.h"
#include "serial/reply_timeout.h"
#include "serial/version_tables.h"

#include <QtTest>

class TestExchangeRules : public QObject {
    Q_OBJECT
private slots:
    void reply_timeouts_data();
    void reply_timeouts();
    void erase_sector_counts_data();
    void erase_sector_counts();
    void erase_address_ranges_data();
    void erase_address_ranges();
    void version_tables_data();
    void version_tables();
};

void TestExchangeRules::reply_timeouts_data()
{
    // A faster clock expects a shorter timeout. For example, 2.9 MHz gives 4000 ms while 3 MHz
    // gives 3000 ms at 115200 baud, and at 24 MHz the time rises as the rate falls, from 1000 ms
    // at 19200 to 5000 ms at 1200.
    QTest::addColumn<double>("clock");
    QTest::addColumn<double>("baud");
    QTest::addColumn<int>("ms");
    QTest::newRow("2.9 MHz, 115200") << 2.9e6 << 115200.0 << 4000;
    QTest::newRow("3 MHz, 115200") << 3e6 << 115200.0 << 3000;
    QTest::newRow("4 MHz") << 4e6 << 115200.0 << 2000;
    QTest::newRow("6 MHz") << 6e6 << 115200.0 << 1500;
    QTest::newRow("11.0592 MHz") << 11.0592e6 << 115200.0 << 1200;
    QTest::newRow("24 MHz, 1200") << 24e6 << 1200.0 << 5000;
    QTest::newRow("24 MHz, 2400") << 24e6 << 2400.0 << 3000;
    QTest::newRow("24 MHz, 4800") << 24e6 << 4800.0 << 2000;
    QTest::newRow("24 MHz, 9600") << 24e6 << 9600.0 << 1500;
    QTest::newRow("24 MHz, 19200") << 24e6 << 19200.0 << 1000;
    // The expected values match the longer of the clock-based and rate-based times. 2.9 MHz at
    // 2400 keeps its 4000 ms over the 3000 ms a 24 MHz chip gets at 2400.
    QTest::newRow("2.9 MHz, 2400 stays") << 2.9e6 << 2400.0 << 4000;
    // A clock of 0 counts like the slowest clock, yet at 1200 baud the 5000 ms rate value still
    // wins.
    QTest::newRow("no clock measured (ISP-DEMO)") << 0.0 << 115200.0 << 4000;
    QTest::newRow("no clock measured, 1200") << 0.0 << 1200.0 << 5000;
}

void TestExchangeRules::reply_timeouts()
{
    QFETCH(double, clock);
    QFETCH(double, baud);
    QFETCH(int, ms);
    QCOMPARE(reply_timeout_table(clock, baud), ms);
}

void TestExchangeRules::erase_sector_counts_data()
{
    QTest::addColumn<QString>("revision");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("model");
    QTest::addColumn<qint32>("buffer_end");
    QTest::addColumn<int>("sectors");

    QTest::newRow("A, QVX32WN845Q9") << "A" << "2.5" << "QVX32WN845Q9" << 0 << 124;
    QTest::newRow("B, QVX32WN83HT") << "B" << "2.5" << "QVX32WN83HT" << 0 << 64;
    QTest::newRow("A, QVX32WN81HT") << "A" << "" << "QVX32WN81HT" << 0 << 32;
    QTest::newRow("A, QVX32WN89HT") << "A" << "" << "QVX32WN89HT" << 0 << 16;
    // A model missing from the table gives 255 sectors.
    QTest::newRow("A, a model not in the table") << "A" << "" << "QVX32K84JK" << 0 << 255;
    QTest::newRow("C 2.7, QVX32K89JK") << "C" << "2.7" << "QVX32K89JK" << 0x1FFF << 30;
    QTest::newRow("C 2.7, QVX32WN845JT+") << "C" << "2.7" << "QVX32WN845JT+" << 0 << 126;
    QTest::newRow("C 2.7, a model not in the table") << "C" << "2.7" << "QVX32K84JT" << 0 << 255;
    // From 2.8 on, the rows fit buffer_end / 512 + 1. 0x1FFF gives 15 + 1 = 16, and 0x1FE00 gives
    // 255 + 1 = 256, capped at 255.
    QTest::newRow("C 2.8, buffer end 1FFF") << "C" << "2.8" << "QVX32K89JK" << 0x1FFF << 16;
    QTest::newRow("C 2.8, buffer end 1FE00: 256 capped") << "C" << "2.8" << "QVX32K89JK" << 0x1FE00 << 255;
    // A buffer_end of -1, meaning nothing is loaded, gives a single sector.
    QTest::newRow("C 3.6, nothing loaded") << "C" << "3.6" << "QVX32K89JK" << -1 << 1;
    QTest::newRow("F") << "F" << "3.6" << "QVX32WN845Q9" << 0 << 255;
    // A trailing blank makes the model text differ, so the table has no match and 255 results.
    QTest::newRow("model text compared exactly") << "A" << "" << "QVX32WN845Q9 " << 0 << 255;
}

void TestExchangeRules::erase_sector_counts()
{
    QFETCH(QString, revision);
    QFETCH(QString, version);
    QFETCH(QString, model);
    QFETCH(qint32, buffer_end);
    QFETCH(int, sectors);
    MCU_status chip;
    chip.firmware_version = version;
    QCOMPARE(int(get_erase_sector_count(revision, chip.firmware_version_index(), model, buffer_end)),
             sectors);
}

void TestExchangeRules::erase_address_ranges_data()
{
    QTest::addColumn<QString>("revision");
    QTest::addColumn<bool>("erase_free_AP");
    QTest::addColumn<bool>("file_in_ISP");
    QTest::addColumn<qint32>("ISP_file_end");
    QTest::addColumn<int>("option_byte_8");
    QTest::addColumn<qint32>("start");
    QTest::addColumn<qint32>("end");

    // The plan: ISP area 0xF000..0xFBFF, the file ends at 0x1233.
    QTest::newRow("D, free AP, data flash cleared") << "D" << true << false << 0 << 0xFD << 0x1234 << 0xFBFF;
    // With the free AP area erased, the range starts at AP_free_start. The option byte decides
    // whether it runs to ISP_end (0xFD in these rows) or stops at ISP_start (0xFF).
    QTest::newRow("D, free AP, data flash kept") << "D" << true << false << 0 << 0xFF << 0x1234 << 0xF000;
    // When the file reaches into the ISP area, erasing starts just past its end: 0xF0FF + 1 =
    // 0xF100.
    QTest::newRow("E, file into the ISP area, cleared") << "E" << false << true << 0xF0FF << 0xFD << 0xF100 << 0xFBFF;
    QTest::newRow("F, file into the ISP area, kept") << "F" << false << true << 0xF0FF << 0xFF << 0xF100 << 0xF100;
    // A file that fills the ISP area leaves start and end both at 0xFBFF + 1 = 0xFC00.
    QTest::newRow("G, file fills the ISP area") << "G" << false << true << 0xFBFF << 0xFD << 0xFC00 << 0xFC00;
    // With neither option set, both ends sit at ISP_start.
    QTest::newRow("G, neither") << "G" << false << false << 0 << 0xFD << 0xF000 << 0xF000;
    // Revision C gets 0x10000 for both ends, and it is the only revision whose erase carries no
    // addresses.
    QTest::newRow("C: no addresses") << "C" << true << false << 0 << 0xFD << 0x10000 << 0x10000;
}

void TestExchangeRules::erase_address_ranges()
{
    QFETCH(QString, revision);
    QFETCH(bool, erase_free_AP);
    QFETCH(bool, file_in_ISP);
    QFETCH(qint32, ISP_file_end);
    QFETCH(int, option_byte_8);
    QFETCH(qint32, start);
    QFETCH(qint32, end);
    download_plan plan;
    plan.ISP_start = 0xF000;
    plan.ISP_end = 0xFBFF;
    plan.AP_free_start = 0x1234;
    plan.erase_free_AP = erase_free_AP;
    plan.file_in_ISP = file_in_ISP;
    plan.ISP_file_end = ISP_file_end;
    const EraseRange range = get_erase_address_range(revision, plan, qint16(option_byte_8));
    QCOMPARE(range.start, start);
    QCOMPARE(range.end, end);
    QCOMPARE(erase_carries_addresses(revision), revision != QLatin1String("C"));
}

void TestExchangeRules::version_tables_data()
{
    QTest::addColumn<QString>("version");
    // The empty version text is also found in the table. 4.0 is not, so both lookups return no
    // value for it.
    QTest::addColumn<int>("ISP_size"); // -1: not in the table
    QTest::newRow("2.4") << "2.4" << 1024;
    QTest::newRow("2.5") << "2.5" << 2048;
    QTest::newRow("2.6") << "2.6" << 1024;
    QTest::newRow("2.7") << "2.7" << 2048;
    QTest::newRow("1.8") << "1.8" << 2048;
    QTest::newRow("1.9") << "1.9" << 1024;
    QTest::newRow("3.9") << "3.9" << 2048;
    QTest::newRow("none") << "" << 2048;
    QTest::newRow("4.0") << "4.0" << -1;
}

void TestExchangeRules::version_tables()
{
    QFETCH(QString, version);
    QFETCH(int, ISP_size);
    MCU_status chip;
    chip.firmware_version = version;
    const int index = chip.firmware_version_index();
    QCOMPARE(ISP_size_by_version(index).value_or(-1), ISP_size);
    // A header flag exists exactly where an ISP size does, and in these rows it is always false.
    QCOMPARE(header_flag_by_version(index).has_value(), ISP_size >= 0);
    QCOMPARE(header_flag_by_version(index).value_or(false), false);
}

QTEST_GUILESS_MAIN(TestExchangeRules)
#include "test_exchange_rules.moc"
