/*
 * Checks how option bytes read back from a chip are marked in the option table.
 * mark_chip_options_family2 and mark_chip_options_family4 write "1" or "0" into the current-value
 * column of coded rows and fill the readback lines. marked_readback_texts lists a family's marked
 * lines between two rows. Each test builds a ReadbackFixture, changes one or two of the chip's
 * option bytes away from FF, marks them, and compares cells or text lists.
 */
#include "options/chip_option_readback.h"
#include "support/chip_option_texts.h"
#include "support/option_fixture.h"

#include <QtTest>

namespace {

struct ReadbackFixture : OptionFixture {
    // Bound to the table and chip status of the OptionFixture base, which already exist when this
    // member is built.
    ChipOptionReadback readback{table, chip_status};
    // Every chip option byte starts at FF, so a test needs to set only the bytes it examines.
    ReadbackFixture(int family)
    {
        selected_MCU.family = qint16(family);
        chip_status.ChipOptionBytes.fill(0xFF);
    }
};

} // namespace

class TestChipOptionReadback : public QObject {
    Q_OBJECT
private slots:
    void family2_lists_six_lines_four_from_row_10();
    void family4_lists_eight_lines_prescaler_last();
    void prescaler_line_data();
    void prescaler_line();
    void marks_only_coded_rows_after_reset();
    void marking_resets_the_selected_family_planes();
};

void TestChipOptionReadback::family2_lists_six_lines_four_from_row_10()
{
    ReadbackFixture f(2);
    // FD in byte 1 gives the six lines of family2_lines, and the rows from 10 on hold the last
    // four of them.
    f.chip_status.ChipOptionBytes[1] = 0xFD;
    f.readback.mark_chip_options_family2();
    const QStringList &pane = family2_lines;
    QCOMPARE(f.readback.marked_readback_texts(2, 0, 44), pane);
    QCOMPARE(f.readback.marked_readback_texts(2, 10, 44), pane.mid(2));

    f.chip_status.ChipOptionBytes[1] = 0x02; // every choice the other way
    f.readback.mark_chip_options_family2();
    const QStringList flipped = f.readback.marked_readback_texts(2, 0, 44);
    QCOMPARE(flipped.size(), 6);
    QCOMPARE(flipped.first(), QStringLiteral("Double speed / 双倍速:") + blanks(11) + QStringLiteral("6T/双倍速"));
    QCOMPARE(flipped.last(), QStringLiteral("用户软件启动内部看门狗后:") + blanks(2) + QStringLiteral("只有停电关看门狗"));
}

// The byte-16 pair follows the host-side byte that the chip status carries, and its line is
// empty.
void TestChipOptionReadback::family4_lists_eight_lines_prescaler_last()
{
    ReadbackFixture f(4);
    f.chip_status.ChipOptionBytes[8] = 0xF7;
    f.readback.mark_chip_options_family4();
    QCOMPARE(f.readback.marked_readback_texts(4, 0, 45), family4_lines);
    // Byte 16 is still FF, so Clear_Unused_AP_NO reads "1"; setting byte 16 to FE then moves the
    // mark to Clear_Unused_AP_YES.
    QCOMPARE(f.table.cell(OptionColumn::current_value, 24, 4), QStringLiteral("1")); // Clear_Unused_AP_NO
    f.chip_status.ChipOptionBytes[16] = 0xFE;
    f.readback.mark_chip_options_family4();
    QCOMPARE(f.table.cell(OptionColumn::current_value, 22, 4), QStringLiteral("1")); // Clear_Unused_AP_YES
    QCOMPARE(f.table.cell(OptionColumn::current_value, 24, 4), QStringLiteral("0"));
}

void TestChipOptionReadback::prescaler_line_data()
{
    QTest::addColumn<int>("byte3");
    QTest::addColumn<QString>("text");
    // From the rows: a clear bit 5 means the watchdog is started, and bits 2..0 give the prescaler
    // as 2 to the power (value + 1). So F8 → 0 → 2, 23 → 3 → 16, DE → 6 → 128 and 07 → 7 → 256.
    QTest::newRow("not started, 2") << 0xF8 << prescaler_off + "2";
    QTest::newRow("started, 2") << 0xD8 << prescaler_on + "2";
    QTest::newRow("started, 256") << 0x07 << prescaler_on + "256";
    QTest::newRow("not started, 16, upper bits ignored") << 0x23 << prescaler_off + "16";
    QTest::newRow("started, 128") << 0xDE << prescaler_on + "128";
}

void TestChipOptionReadback::prescaler_line()
{
    QFETCH(int, byte3);
    QFETCH(QString, text);
    ReadbackFixture f(3);
    // Keeps the readback text of row 45 on plane 3 before marking, to show that the family-4
    // marking leaves that plane alone.
    const QString filled = f.table.cell(OptionColumn::readback, 45, 4);
    f.chip_status.ChipOptionBytes[3] = qint16(byte3);
    f.readback.mark_chip_options_family4();
    QCOMPARE(f.table.cell(OptionColumn::current_value, 45, 4), QStringLiteral("1"));
    QCOMPARE(f.table.cell(OptionColumn::readback, 45, 4), text);
    QCOMPARE(f.readback.marked_readback_texts(4, 45, 45), QStringList{text});
    QCOMPARE(f.table.cell(OptionColumn::readback, 45, 3), filled); // the copy plane keeps its text
    // A second readback replaces the line rather than adding to it.
    f.chip_status.ChipOptionBytes[3] = 0x20;
    f.readback.mark_chip_options_family4();
    QCOMPARE(f.table.cell(OptionColumn::readback, 45, 4), prescaler_off + QStringLiteral("2"));
}

void TestChipOptionReadback::marks_only_coded_rows_after_reset()
{
    ReadbackFixture f(2);
    // Every current value starts as "5", so the check can tell rows the marking reset or set from
    // rows it left alone.
    for (int row = 0; row < 45; ++row)
        f.table.set_cell(OptionColumn::current_value, row, 2, QStringLiteral("5"));
    f.readback.mark_chip_options_family2();
    for (int row = 0; row < 45; ++row) {
        const bool coded = !f.table.cell(OptionColumn::code, row, 2).isEmpty();
        if (coded)
            QVERIFY(f.table.cell(OptionColumn::current_value, row, 2) == QLatin1String("1")
                    || f.table.cell(OptionColumn::current_value, row, 2) == QLatin1String("0"));
        else
            QVERIFY(f.table.cell(OptionColumn::current_value, row, 2).isEmpty());
    }
}

// The reset before the marking follows the selected model's family, whatever plane the
// chip's revision marks.
void TestChipOptionReadback::marking_resets_the_selected_family_planes()
{
    ReadbackFixture f(3);
    f.table.set_cell(OptionColumn::current_value, 0, 3, QStringLiteral("x"));
    f.table.set_cell(OptionColumn::current_value, 1, 5, QStringLiteral("x"));
    f.table.set_cell(OptionColumn::current_value, 0, 2, QStringLiteral("x"));
    // The selected family is 3 while the family-2 marking runs. Plane 3 is cleared and plane 5
    // keeps its text. On plane 2 only coded rows are written: row 2, for example, reads "0" with
    // byte 1 at FF.
    f.readback.mark_chip_options_family2();
    QCOMPARE(f.table.cell(OptionColumn::current_value, 0, 3), QString());
    QCOMPARE(f.table.cell(OptionColumn::current_value, 1, 5), QStringLiteral("x"));
    QCOMPARE(f.table.cell(OptionColumn::current_value, 0, 2), QStringLiteral("x")); // caption row: not marked
    QCOMPARE(f.table.cell(OptionColumn::current_value, 2, 2), QStringLiteral("0"));
}

QTEST_GUILESS_MAIN(TestChipOptionReadback)
#include "test_chip_option_readback.moc"
