/*
 * Checks compose_debug_monitor_image, which builds a 0x3400-byte image from two files and a ROM
 * name. The test files come from pattern(), whose bytes are never FF, so any FF in the image must
 * be filler added by the builder. The expected layout has three fixed bytes at 0 and FF up to
 * 0x1FFF. After that come the first file's first 384 bytes at 0x2000, a code table at 0x2180, the
 * second file's first 4096 bytes at 0x2300, a second table at 0x3300 and FF from 0x3360. The table
 * bytes depend on the ROM name.
 */
#include "offline/debug_monitor_image.h"
#include "support/bytes_of_hex.h"

#include <QtTest>

namespace {

// A file whose bytes tell where they came from and are never FF.
QByteArray pattern(int size, quint8 seed)
{
    // Each byte is (i*7 + seed) mod 255, so it runs 0..254 and never reaches FF; e.g. seed 1 gives
    // 01, 08, 0F, ... up to 253 at i = 36, then wraps at i = 37 from 260 to 5.
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + seed) % 0xFF);
    return bytes;
}

const QString m845 = QStringLiteral("QVX845_9776.ROM");
const QString m83 = QStringLiteral("QVX83_9776.ROM");

// Uses a 384-byte and a 4096-byte file, exactly the sizes the layout places, so only the ROM name
// varies between callers.
QByteArray image_for(const QString &ROM_file)
{
    return compose_debug_monitor_image(pattern(384, 1), pattern(4096, 2), ROM_file);
}

// Bounds are inclusive, so the length is last - first + 1; e.g. 0x22F0..0x22FF checks 16 bytes. A
// range past the image end makes mid() shorter and the comparison fail.
bool all_FF(const QByteArray &image, qint32 first, qint32 last)
{
    return image.mid(first, last - first + 1) == QByteArray(last - first + 1, '\xFF');
}

} // namespace

class TestDebugMonitorImage : public QObject {
    Q_OBJECT
private slots:
    void code_tables_data();
    void code_tables();
    void layout_data();
    void layout();
    void only_the_used_bytes_of_longer_files();
    void shorter_files_leave_FF();
    void passes();
};

void TestDebugMonitorImage::code_tables_data()
{
    QTest::addColumn<QString>("ROM_file");
    QTest::addColumn<int>("address");
    QTest::addColumn<QByteArray>("bytes");

    const auto row = [](const QString &ROM_file, int address, const char *bytes) {
        // Each row is named by its ROM name and four-digit hex address, and its bytes are parsed
        // from the spaced hex text.
        QTest::addRow("%s %04X", qPrintable(ROM_file), address) << ROM_file << address
                                                                << bytes_of_hex(bytes);
    };
    row(m845, 0x2180, "43");
    row(m845, 0x3350, "FF");
    row(m83, 0x2180, "53");
    row(m83, 0x3350, "FE");
    // The variant goes by the catalogue's exact name; any other name takes the second one.
    row(QStringLiteral("qvx845_9776.rom"), 0x2180, "53");
    row(QString(), 0x3350, "FE");
    // One excerpt of every row of both tables in both variants.
    row(m845, 0x2183, "75 B4 10");
    row(m83, 0x2186, "75 B4 F0");
    row(m845, 0x2198, "00 00 00");
    row(m83, 0x219B, "02 00 00");
    row(m845, 0x21AD, "FF FF FF");
    row(m83, 0x21A2, "FF FF FF");
    row(m845, 0x21B4, "FF FF FF");
    row(m83, 0x21B7, "FF FF FF");
    row(m845, 0x21C9, "FF FF FF");
    row(m83, 0x21CC, "FF FF FF");
    row(m845, 0x21D0, "FF FF FF");
    row(m83, 0x21D3, "FF FF FF");
    row(m845, 0x21E5, "FF FF FF");
    row(m83, 0x21E8, "FF FF FF");
    row(m845, 0x21FA, "FF FF FF");
    row(m83, 0x21FD, "FF FF FF");
    row(m845, 0x2201, "7F E4 F5");
    row(m83, 0x2204, "7F E4 F5");
    row(m845, 0x2216, "83 B4 85");
    row(m83, 0x2219, "83 B4 85");
    row(m845, 0x222B, "B5 12 22");
    row(m83, 0x2220, "75 B2 0E");
    row(m845, 0x2232, "03 7F 00");
    row(m83, 0x2235, "03 7F 00");
    row(m845, 0x2247, "B2 0B AF");
    row(m83, 0x224A, "B2 0B AF");
    row(m845, 0x225C, "FF FF FF");
    row(m83, 0x2251, "FA 12 22");
    row(m845, 0x2263, "FF FF FF");
    row(m83, 0x2266, "FF FF FF");
    row(m845, 0x2278, "22 39 74");
    row(m83, 0x227B, "74 80 2D");
    row(m845, 0x228D, "23 E4 F5");
    row(m83, 0x2282, "C3 94 F2");
    row(m845, 0x2294, "09 82 85");
    row(m83, 0x2297, "82 85 08");
    row(m845, 0x22A9, "05 0A 05");
    row(m83, 0x22AC, "0A 05 09");
    row(m845, 0x22B0, "02 05 08");
    row(m83, 0x22B3, "05 08 0B");
    row(m845, 0x22C5, "FE FF FF");
    row(m83, 0x22C8, "FF FF FF");
    row(m845, 0x22DA, "FF FF FF");
    row(m83, 0x22DD, "FF FF FF");
    row(m845, 0x22E1, "FF FF FF");
    row(m83, 0x22E4, "FF FF FF");
    row(m845, 0x3306, "D8 FD 75");
    row(m83, 0x3309, "81 0D 02");
    row(m845, 0x331B, "75 B2 0B");
    row(m83, 0x3310, "43 B1 40");
    row(m845, 0x3322, "E2 FA 53");
    row(m83, 0x3325, "FA 53 B1");
    row(m845, 0x3337, "0E 74 80");
    row(m83, 0x333A, "74 80 2D");
    row(m845, 0x334C, "80 80 FE");
    row(m83, 0x3341, "C3 94 34");
    row(m845, 0x3353, "FF FF FF");
    row(m83, 0x3356, "FF FF FF");
}

void TestDebugMonitorImage::code_tables()
{
    QFETCH(QString, ROM_file);
    QFETCH(int, address);
    QFETCH(QByteArray, bytes);
    // Comparing spaced hex text rather than raw arrays makes a failure print readable bytes; a
    // read past the image end yields fewer bytes and fails.
    QCOMPARE(image_for(ROM_file).mid(address, bytes.size()).toHex(' '), bytes.toHex(' '));
}

void TestDebugMonitorImage::layout_data()
{
    QTest::addColumn<QString>("ROM_file");
    QTest::newRow("845") << m845;
    QTest::newRow("83") << m83;
}

void TestDebugMonitorImage::layout()
{
    QFETCH(QString, ROM_file);
    const QByteArray image = image_for(ROM_file);
    QCOMPARE(image.size(), 0x3400);
    QCOMPARE(image.left(3), bytes_of_hex("02 22 00"));
    QVERIFY(all_FF(image, 0x0003, 0x1FFF));
    // 0x2000 + 384 = 0x2180, so the first file ends exactly where the first code table starts.
    QCOMPARE(image.mid(0x2000, 384), pattern(384, 1));
    // A 16-byte FF gap lies between the first table and the second file.
    QVERIFY(all_FF(image, 0x22F0, 0x22FF));
    // 0x2300 + 4096 = 0x3300, where the second table starts; that table ends before the trailing
    // FF at 0x3360.
    QCOMPARE(image.mid(0x2300, 4096), pattern(4096, 2));
    QVERIFY(all_FF(image, 0x3360, 0x33FF));
}

void TestDebugMonitorImage::only_the_used_bytes_of_longer_files()
{
    // Longer files are cut: only the first 384 bytes of the 1000-byte file and the first 4096 of
    // the 9000-byte one are placed, so neither runs over a code table.
    const QByteArray model = pattern(9000, 3);
    const QByteArray image = compose_debug_monitor_image(pattern(1000, 4), model, m845);
    QCOMPARE(image.size(), 0x3400);
    QCOMPARE(image.mid(0x2000, 384), pattern(384, 4));
    QCOMPARE(image.mid(0x2180, 1), bytes_of_hex("43"));  // code table 1 not overwritten
    QCOMPARE(image.mid(0x2300, 4096), model.left(4096));
    QCOMPARE(image.mid(0x3300, 2), bytes_of_hex("78 7F")); // code table 2 not overwritten
    QVERIFY(all_FF(image, 0x0003, 0x1FFF));
    QVERIFY(all_FF(image, 0x3360, 0x33FF));
}

void TestDebugMonitorImage::shorter_files_leave_FF()
{
    // With a 10-byte first file and an empty second one, the unfilled parts of both file areas
    // stay FF, while the table for this name is still written.
    const QByteArray image = compose_debug_monitor_image(pattern(10, 5), QByteArray(), m83);
    QCOMPARE(image.mid(0x2000, 10), pattern(10, 5));
    QVERIFY(all_FF(image, 0x200A, 0x217F));
    QVERIFY(all_FF(image, 0x2300, 0x32FF));
    QCOMPARE(image.mid(0x2180, 1), bytes_of_hex("53"));
}

void TestDebugMonitorImage::passes()
{
    // The monitor area first, in forty frames of 128 bytes; then the start of the memory.
    QCOMPARE(debug_monitor_passes[0].start, 0x2000);
    // 40 * 128 = 5120 = 0x1400 bytes, so the first pass ends at 0x2000 + 0x1400 - 1 = 0x33FF, the
    // last byte of the 0x3400-byte image.
    QCOMPARE(debug_monitor_passes[0].end - debug_monitor_passes[0].start + 1, 40 * 128);
    QCOMPARE(debug_monitor_passes[1].start, 0x0000);
}

// Runs under a QCoreApplication, since nothing here needs widgets.
QTEST_GUILESS_MAIN(TestDebugMonitorImage)
#include "test_debug_monitor_image.moc"
