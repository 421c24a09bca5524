/*
 * Tests MCU_status in two ways. One case turns a version byte into dotted text and a numeric
 * index; the other clears every field a previous chip filled in. Each version case starts from a
 * stale "9.9" and double_speed set, so it also checks that formatting replaces the text and clears
 * double_speed.
 */
#include "records/mcu_status.h"

#include <QtTest>

class TestMcuStatus : public QObject {
    Q_OBJECT
private slots:
    void format_firmware_version_data();
    void format_firmware_version();
    void reset_forgets_the_previous_chip();
};

void TestMcuStatus::format_firmware_version_data()
{
    QTest::addColumn<int>("version_byte");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    // A zero byte gives empty text, not "0.0".
    QTest::newRow("00 has no version") << 0x00 << "" << 0;
    // The low byte's two hex digits become the text with a point between them; the index reads
    // them as decimal, 0x36 giving 36.
    QTest::newRow("36") << 0x36 << "3.6" << 36;
    QTest::newRow("28") << 0x28 << "2.8" << 28;
    QTest::newRow("31") << 0x31 << "3.1" << 31;
    // A low digit above 9 counts as 0 in the index, so 0x4A gives 40, while a high digit above 9
    // makes the whole index 0.
    QTest::newRow("4A reads as 4") << 0x4A << "4.A" << 40;
    QTest::newRow("0A reads as 0") << 0x0A << "0.A" << 0;
    QTest::newRow("A0 is not a number") << 0xA0 << "A.0" << 0;
    QTest::newRow("07") << 0x07 << "0.7" << 7;
    QTest::newRow("only the low byte counts") << 0x136 << "3.6" << 36;
}

void TestMcuStatus::format_firmware_version()
{
    QFETCH(int, version_byte);
    QFETCH(QString, text);
    QFETCH(int, index);
    MCU_status status;
    status.firmware_version = QStringLiteral("9.9");
    status.double_speed = true;
    status.format_firmware_version(qint16(version_byte));
    QCOMPARE(status.firmware_version, text);
    QCOMPARE(status.firmware_version_index(), index);
    QVERIFY(!status.double_speed);
}

void TestMcuStatus::reset_forgets_the_previous_chip()
{
    MCU_status status;
    status.model_name = QStringLiteral("QVX12C5A60S2");
    status.format_firmware_version(0x36);
    status.revision = QStringLiteral("D");
    status.ID_hi = QStringLiteral("D1");
    status.ID_lo = QStringLiteral("7E");
    status.clock_Hz = 11059200.0f;
    status.ChipOptionBytes.fill(0x55);
    status.double_speed = true;
    status.baud_H = status.baud_L = status.baud_H_alt = status.baud_L_alt = 0xF6;
    status.status_ext = true;
    status.ISP_size = 2048;
    status.header_bit = true;
    status.MCU.family = 4;
    status.MCU.name = QStringLiteral("QVX12C5A60S2");

    // Every field was set away from its default first, so each check below shows that reset
    // touched it.
    status.reset();

    QVERIFY(status.model_name.isEmpty());
    QVERIFY(status.firmware_version.isEmpty());
    QVERIFY(status.revision.isEmpty());
    QVERIFY(status.ID_hi.isEmpty());
    QVERIFY(status.ID_lo.isEmpty());
    QCOMPARE(status.clock_Hz, 0.0f);
    for (qint16 byte : status.ChipOptionBytes)
        QCOMPARE(byte, qint16(0));
    QVERIFY(!status.double_speed);
    QCOMPARE(status.baud_H, qint16(0));
    QCOMPARE(status.baud_L, qint16(0));
    QCOMPARE(status.baud_H_alt, qint16(0));
    QCOMPARE(status.baud_L_alt, qint16(0));
    QVERIFY(!status.status_ext);
    QCOMPARE(status.ISP_size, qint16(0));
    QVERIFY(!status.header_bit);
    QCOMPARE(status.MCU.family, qint16(0));
    QVERIFY(status.MCU.name.isEmpty());
    QCOMPARE(status.firmware_version_index(), 0);
}

QTEST_GUILESS_MAIN(TestMcuStatus)
#include "test_mcu_status.moc"
