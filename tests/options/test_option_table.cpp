/*
 * Checks the fixed contents of the option table and the operations on it. It counts the filled
 * rows of each plane, compares chosen rows cell by cell, checks that plane 3 mirrors plane 4, and
 * checks that every coded row is an option button. It also checks that filling or clearing current
 * values changes only column 6 of the planes that belong to the selected family, looks up a key's
 * current value by family, applies initial values to controls, and reads project items back from
 * controls. Each test builds its own OptionFixture, so no table or control state carries from one
 * test to the next.
 */
#include "options/option_table.h"
#include "support/option_fixture.h"

#include <QtTest>

namespace {

// Builds the run of spaces expected inside readback texts; blanks(11) gives eleven spaces.
QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

// Every cell of the table, to show that an operation touched only what it should.
QStringList snapshot(const OptionTable &table, int skip_column = -1)
{
    // Cells are appended plane by plane, then row by row, then column by column, so list index i
    // is (plane * row_count + row) * column_count + column.
    // fill_of_one_column_touches_nothing_else decodes that index back into its cell. A skipped
    // column is stored as an empty string rather than dropped, so two snapshots still line up
    // position by position.
    QStringList cells;
    for (int plane = 0; plane < OptionTable::plane_count; ++plane)
        for (int row = 0; row < OptionTable::row_count; ++row)
            for (int column = 0; column < OptionTable::column_count; ++column)
                cells << (column == skip_column ? QString() : table.cell(OptionColumn(column), row, plane));
    return cells;
}

} // namespace

// QtTest runs each private slot as one test; a slot ending in _data supplies the rows for the slot
// with the same name without that suffix.
class TestOptionTable : public QObject {
    Q_OBJECT
private slots:
    void filled_rows_per_plane_data();
    void filled_rows_per_plane();
    void rows_cell_by_cell_data();
    void rows_cell_by_cell();
    void plane3_copies_plane4();
    void key_Clew_repeats_in_notes_and_spares();
    void coded_rows_are_option_buttons();
    void fill_of_one_column_touches_nothing_else();
    void get_option_value_data();
    void get_option_value();
    void clear_option_values_data();
    void clear_option_values();
    void appliers_set_initial_values();
    void applier_leaves_control_alone_for_empty_initial_value();
    void get_common_item_value_data();
    void get_common_item_value();
};

void TestOptionTable::filled_rows_per_plane_data()
{
    // Planes do not map one-to-one to families. Plane 3 is a copy shared by families 3 and 4,
    // plane 5 holds family 6, plane 6 stays empty, and plane 7 holds the project items.
    QTest::addColumn<int>("plane");
    QTest::addColumn<int>("rows");
    QTest::newRow("family 0") << 0 << 5;
    QTest::newRow("family 1") << 1 << 0;
    QTest::newRow("family 2") << 2 << 45;
    QTest::newRow("families 3/4 copy") << 3 << 46;
    QTest::newRow("families 3/4") << 4 << 46;
    QTest::newRow("family 6") << 5 << 53;
    QTest::newRow("unused") << 6 << 0;
    QTest::newRow("project items") << 7 << 21;
}

// Filled rows are numbered without gaps, carry a key and the six flags and no current value
// or height; every row past them is empty in all columns.
void TestOptionTable::filled_rows_per_plane()
{
    QFETCH(int, plane);
    QFETCH(int, rows);
    OptionFixture f;
    for (int row = 0; row < OptionTable::row_count; ++row) {
        for (int column = 0; column < OptionTable::column_count; ++column) {
            const QString cell = f.table.cell(OptionColumn(column), row, plane);
            // Past the filled count every column must be empty, including the flags and the code.
            if (row >= rows) {
                QVERIFY2(cell.isEmpty(), qPrintable(QStringLiteral("row %1 column %2").arg(row).arg(column)));
            } else if (column == 0 || (column >= 7 && column <= 12)) {
                QVERIFY(!cell.isEmpty());
            } else if (column == 6 || column == 13) {
                QVERIFY(cell.isEmpty());
            }
        }
    }
    // Columns 9 and 11 always repeat column 7.
    for (int row = 0; row < rows; ++row) {
        QCOMPARE(f.table.cell(OptionColumn::visible_running, row, plane), f.table.cell(OptionColumn::visible_idle, row, plane));
        QCOMPARE(f.table.cell(OptionColumn::visible_locked, row, plane), f.table.cell(OptionColumn::visible_idle, row, plane));
    }
}

void TestOptionTable::rows_cell_by_cell_data()
{
    QTest::addColumn<int>("plane");
    QTest::addColumn<int>("row");
    // key, control, class, index, property, initial value, flags 7-12, width, top, left,
    // readback text, option code
    QTest::addColumn<QStringList>("cells");
    // The gain caption is kept in a variable because it is also the first part of a readback text
    // below.
    const QString gain = QStringLiteral("振荡放大器增益:");
    QTest::newRow("p7 first") << 7 << 0 << QStringList{"MCU_Type", "txtDevice", "ComboBox", "", "Text", "", "111010", "", "", "", "", ""};
    QTest::newRow("p7 data file name") << 7 << 3 << QStringList{"Dtat_File_Name", "frmDataFlash", "Frame", "", "Caption", "Data File:", "111111", "", "", "", "", ""};
    QTest::newRow("p7 data checksum") << 7 << 4 << QStringList{"Dtat_File_CheckSum", "txtDataFileCheckSum", "TextBox", "", "Text", "", "111111", "", "", "", "", ""};
    QTest::newRow("p7 hex") << 7 << 10 << QStringList{"Auto_Increase_HEX", "optAuto_Increase", "OptionButton", "0", "Value", "1", "111010", "", "", "", "", ""};
    QTest::newRow("p7 last") << 7 << 20 << QStringList{"Data_Increase_ASCII", "optData_Auto_Increase", "OptionButton", "2", "Value", "", "111010", "", "", "", "", ""};
    QTest::newRow("p0 first, trimmed") << 0 << 0 << QStringList{"Double_speed_Clew", "LabOption", "Label", "0", "Caption", "Double speed / 双倍速:", "111111", "2000", "0", "0", "", ""};
    // The padding between the two parts of a readback text shrinks as the second part grows. Here
    // 11 blanks precede the 6-character "6T/双倍速", while the "p0 last" row puts 10 blanks before
    // the 7-character "12T/单倍速": 17 characters either way.
    QTest::newRow("p0 6T caption") << 0 << 1 << QStringList{"Double_speed_YES_Clew", "Option0", "OptionButton", "0", "Caption", "6T/双倍速", "111111", "1600", "0", "2100", "Double speed / 双倍速:" + blanks(11) + "6T/双倍速", ""};
    QTest::newRow("p0 last") << 0 << 4 << QStringList{"Double_speed_NO", "Option0", "OptionButton", "1", "Value", "1", "111010", "", "", "", "Double speed / 双倍速:" + blanks(10) + "12T/单倍速", "0130"};
    QTest::newRow("p2 6T") << 2 << 2 << QStringList{"Double_speed_YES", "Option0", "OptionButton", "0", "Value", "0", "111010", "", "", "", "Double speed / 双倍速:" + blanks(11) + "6T/双倍速", "0100"};
    QTest::newRow("p2 full gain") << 2 << 9 << QStringList{"Half_Gain_NO", "Option1", "OptionButton", "1", "Value", "1", "111010", "", "", "", gain + blanks(18) + "full gain", "0141"};
    QTest::newRow("p2 note") << 2 << 10 << QStringList{"Clew", "LabOption", "Label", "2", "Caption", "如需低功耗,16MHz 以下振荡器增益可选 1/2 gain", "111111", "4000", "0", "650", "", ""};
    QTest::newRow("p2 spare caption") << 2 << 13 << QStringList{"Clew", "Option2", "OptionButton", "1", "Caption", "", "000000", "", "0", "90000", "", ""};
    QTest::newRow("p2 spare value") << 2 << 14 << QStringList{"Clew", "Option2", "OptionButton", "1", "Value", "", "000000", "", "", "", "", ""};
    QTest::newRow("p2 index 1 first") << 2 << 16 << QStringList{"Disregard_P10_P11_Clew", "Option3", "OptionButton", "1", "Caption", "与下载无关", "111111", "1200", "0", "1800", "下次下载时 P1.0, P1.1 与下载无关", ""};
    QTest::newRow("p2 short caption key") << 2 << 28 << QStringList{"Clear_EEPROM_SpiteClew", "Option5", "OptionButton", "1", "Caption", "NO", "111111", "1200", "0", "4700", "下次下载用户应用程序时将数据Flash区擦除: NO", ""};
    QTest::newRow("p2 last") << 2 << 44 << QStringList{"Reset_Close_WDT_YES", "Option10", "OptionButton", "0", "Value", "1", "111010", "", "", "", "用户软件启动内部看门狗后:" + blanks(5) + "复位关看门狗", "0171"};
    QTest::newRow("p4 first") << 4 << 0 << QStringList{"Clock_Source_Clew", "LabOption", "Label", "0", "Caption", "下次冷启动后时钟源为:", "111111", "2000", "0", "0", "", ""};
    QTest::newRow("p4 two blanks before NO") << 4 << 14 << QStringList{"Clear_EEPROM_Spite", "Option2", "OptionButton", "1", "Value", "1", "111010", "", "", "", "下次下载用户应用程序时将数据Flash区清0:  NO", "0811"};
    QTest::newRow("p4 host-side byte") << 4 << 22 << QStringList{"Clear_Unused_AP_YES", "Option4", "OptionButton", "0", "Value", "0", "111010", "", "", "", "", "1600"};
    QTest::newRow("p4 never enabled") << 4 << 32 << QStringList{"Unchangeable_WDT_YES", "Option9", "OptionButton", "0", "Value", "0", "101010", "", "", "", "启动内部看门狗后禁止改看门狗分频数" + blanks(6) + "YES", "0370"};
    QTest::newRow("p4 last, prescaler") << 4 << 45 << QStringList{"WDT_Prescalar", "comWDT_Prescalar", "ComboBox", "", "Text", "256", "111010", "", "", "", "冷启动后内部看门狗预分频数:", ""};
    QTest::newRow("p5 first") << 5 << 0 << QStringList{"Clock_Source_Clew", "LabOption", "Label", "0", "Caption", "下次冷启动后时钟源为:", "111111", "2000", "0", "0", "", ""};
    QTest::newRow("p5 third button") << 5 << 20 << QStringList{"Clear_EEPROM_SpiteClew", "Option3", "OptionButton", "2", "Caption", "不管", "111111", "1200", "0", "4700", "下次下载用户程序时不改变 EEPROM 区数据", ""};
    QTest::newRow("p5 FF without partner") << 5 << 19 << QStringList{"Clear_EEPROM_FFH", "Option3", "OptionButton", "1", "Value", "0", "111010", "", "", "", "下次下载用户程序时将数据 EEPROM 区擦成 FF", "0810"};
    QTest::newRow("p5 prescaler") << 5 << 42 << QStringList{"WDT_Prescalar", "comWDT_Prescalar", "ComboBox", "", "Text", "256", "111010", "", "", "", "下次冷启动后内部看门狗预分频数:", ""};
    QTest::newRow("p5 preselected YES") << 5 << 45 << QStringList{"LowU_Unwrite_YES", "Option11", "OptionButton", "0", "Value", "1", "111010", "", "", "", "EEPROM 低压写保护" + blanks(23) + "YES", "0070"};
    QTest::newRow("p5 last") << 5 << 52 << QStringList{"LowU_Reset_NO", "Option12", "OptionButton", "1", "Value", "0", "111010", "", "", "", "允许掉电复位" + blanks(28) + "NO", "0061"};
}

void TestOptionTable::rows_cell_by_cell()
{
    QFETCH(int, plane);
    QFETCH(int, row);
    QFETCH(QStringList, cells);
    OptionFixture f;
    QStringList actual;
    // Columns 0 to 5 are compared one by one, the six flags are joined into one string such as
    // "111010", and columns 14 to 18 follow, giving the 12 entries of each data row.
    for (int column : {0, 1, 2, 3, 4, 5})
        actual << f.table.cell(OptionColumn(column), row, plane);
    QString flags;
    for (int column = 7; column <= 12; ++column)
        flags += f.table.cell(OptionColumn(column), row, plane);
    actual << flags;
    for (int column : {14, 15, 16, 17, 18})
        actual << f.table.cell(OptionColumn(column), row, plane);
    QCOMPARE(actual, cells);
    // The current value and height columns are left out of the data rows and must be empty for
    // every row listed.
    QVERIFY(f.table.cell(OptionColumn::current_value, row, plane).isEmpty());
    QVERIFY(f.table.cell(OptionColumn::height, row, plane).isEmpty());
}

void TestOptionTable::plane3_copies_plane4()
{
    OptionFixture f;
    // Every cell is compared, empty rows included, so plane 3 may not differ from plane 4
    // anywhere.
    for (int row = 0; row < OptionTable::row_count; ++row)
        for (int column = 0; column < OptionTable::column_count; ++column)
            QCOMPARE(f.table.cell(OptionColumn(column), row, 3), f.table.cell(OptionColumn(column), row, 4));
}

void TestOptionTable::key_Clew_repeats_in_notes_and_spares()
{
    OptionFixture f;
    // Only a key that is exactly "Clew" counts; keys such as "Double_speed_Clew" do not.
    const auto rows_keyed_Clew = [&](int plane) {
        QList<int> rows;
        for (int row = 0; row < OptionTable::row_count; ++row)
            if (f.table.cell(OptionColumn::key, row, plane) == QLatin1String("Clew"))
                rows << row;
        return rows;
    };
    QCOMPARE(rows_keyed_Clew(2), (QList<int>{10, 11, 12, 13, 14, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39}));
    QCOMPARE(rows_keyed_Clew(4), (QList<int>{15, 16, 17, 18, 19, 25, 26, 27, 28, 29}));
    QVERIFY(rows_keyed_Clew(5).isEmpty());
    // When a key repeats, find_row returns the first match between rows 0 and 44 inclusive; in
    // plane 2 that is row 10.
    QCOMPARE(f.table.find_row(2, QStringLiteral("Clew"), 0, 44), 10);
}

// The panel's choices are read from the Value of the coded rows' controls, which holds only
// while every coded row names an option button.
void TestOptionTable::coded_rows_are_option_buttons()
{
    OptionFixture f;
    // All planes are walked, including the empty ones, where no row has a code.
    for (int plane = 0; plane < OptionTable::plane_count; ++plane)
        for (int row = 0; row < OptionTable::row_count; ++row)
            if (!f.table.cell(OptionColumn::code, row, plane).isEmpty()) {
                QCOMPARE(f.table.cell(OptionColumn::property, row, plane), QStringLiteral("Value"));
                QCOMPARE(f.table.cell(OptionColumn::control_class, row, plane),
                         QStringLiteral("OptionButton"));
            }
}

void TestOptionTable::fill_of_one_column_touches_nothing_else()
{
    OptionFixture f;
    // Every current value is set to "x" first, so that a cell emptied by the fill shows up as a
    // change.
    for (int plane = 0; plane < OptionTable::plane_count; ++plane)
        for (int row = 0; row < OptionTable::row_count; ++row)
            f.table.set_cell(OptionColumn::current_value, row, plane, QStringLiteral("x"));
    const QStringList before = snapshot(f.table);
    // The fill is expected to empty column 6 of planes 3 and 4 in rows 0 to 45. Those are the 46
    // filled rows of each plane; every other cell keeps its value.
    f.table.fill_option_table_family4(6);
    const QStringList after = snapshot(f.table);
    for (int i = 0; i < before.size(); ++i) {
        // This undoes the snapshot order. For example, i = column_count * row_count * 3 + 6
        // decodes to column 6, row 0, plane 3.
        const int column = i % OptionTable::column_count;
        const int row = (i / OptionTable::column_count) % OptionTable::row_count;
        const int plane = i / (OptionTable::column_count * OptionTable::row_count);
        const bool emptied = column == 6 && (plane == 3 || plane == 4) && row <= 45;
        QCOMPARE(after[i], emptied ? QString() : before[i]);
    }
}

void TestOptionTable::get_option_value_data()
{
    // Each expected value is the place marker of the cell that was read. Family 3 reads plane 4,
    // not plane 3. Families 1 and 5 find nothing. The match is case-sensitive and the key is not
    // trimmed. A key that exists only in another family's plane also yields an empty string.
    QTest::addColumn<int>("family");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("family 0") << 0 << "Double_speed_NO" << "p0r4";
    QTest::newRow("family 1 has no rows") << 1 << "Double_speed_NO" << "";
    QTest::newRow("family 5 has no layout") << 5 << "Interior_Oscillate" << "";
    QTest::newRow("family 2 last row") << 2 << "Reset_Close_WDT_YES" << "p2r44";
    QTest::newRow("first Clew") << 2 << "Clew" << "p2r10";
    QTest::newRow("family 3 reads plane 4") << 3 << "WDT_Prescalar" << "p4r45";
    QTest::newRow("family 4") << 4 << "Interior_Oscillate" << "p4r2";
    QTest::newRow("family 6 last row") << 6 << "LowU_Reset_NO" << "p5r52";
    QTest::newRow("letter case differs") << 2 << "double_speed_YES" << "";
    QTest::newRow("key is not trimmed") << 6 << "LowU_Reset_NO " << "";
    QTest::newRow("key of another family") << 2 << "Interior_Oscillate" << "";
    QTest::newRow("unknown key") << 4 << "Nothing" << "";
    QTest::newRow("empty key") << 4 << "" << "";
}

void TestOptionTable::get_option_value()
{
    QFETCH(int, family);
    QFETCH(QString, key);
    QFETCH(QString, value);
    OptionFixture f;
    // Mark every current value with its place, blank-padded: the lookup trims.
    for (int plane = 0; plane < OptionTable::plane_count; ++plane)
        for (int row = 0; row < OptionTable::row_count; ++row)
            f.table.set_cell(OptionColumn::current_value, row, plane, QStringLiteral(" p%1r%2 ").arg(plane).arg(row));
    // The family is set after the markers are written, so the lookup must pick its plane from the
    // family at call time.
    f.selected_MCU.family = qint16(family);
    QCOMPARE(f.table.get_option_value(key), value);
}

void TestOptionTable::clear_option_values_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<QList<int>>("planes");
    // Families 3 and 4 both clear planes 3 and 4; families 1 and 5 clear none.
    QTest::newRow("family 0") << 0 << QList<int>{0};
    QTest::newRow("family 1") << 1 << QList<int>{};
    QTest::newRow("family 2") << 2 << QList<int>{2};
    QTest::newRow("family 3") << 3 << QList<int>{3, 4};
    QTest::newRow("family 4") << 4 << QList<int>{3, 4};
    QTest::newRow("family 5") << 5 << QList<int>{};
    QTest::newRow("family 6") << 6 << QList<int>{5};
}

void TestOptionTable::clear_option_values()
{
    QFETCH(int, family);
    QFETCH(QList<int>, planes);
    OptionFixture f;
    // Every current value starts as "1", so a cleared cell reads empty and an untouched one still
    // reads "1".
    for (int plane = 0; plane < OptionTable::plane_count; ++plane)
        for (int row = 0; row < OptionTable::row_count; ++row)
            f.table.set_cell(OptionColumn::current_value, row, plane, QStringLiteral("1"));
    // Column 6 is blanked in both snapshots, so this proves that no other column changes.
    const QStringList others = snapshot(f.table, 6);
    f.selected_MCU.family = qint16(family);
    f.table.clear_option_values();
    QCOMPARE(snapshot(f.table, 6), others);
    for (int plane = 0; plane < OptionTable::plane_count; ++plane) {
        int filled = 0;
        // A plane's filled rows are counted as its leading rows that carry a key; this relies on
        // filled rows being numbered without gaps, which filled_rows_per_plane checks.
        while (filled < OptionTable::row_count && !f.table.cell(OptionColumn::key, filled, plane).isEmpty())
            ++filled;
        for (int row = 0; row < OptionTable::row_count; ++row) {
            // Only filled rows of the family's planes are cleared. For family 2, rows 0 to 44 of
            // plane 2 become empty, while rows 45 and up keep "1".
            const bool cleared = planes.contains(plane) && row < filled;
            QCOMPARE(f.table.cell(OptionColumn::current_value, row, plane), cleared ? QString() : QStringLiteral("1"));
        }
    }
}

// Applying plane 2's initial values selects single speed, full gain, download whatever
// P1.0/P1.1 are, AUX-RAM allowed, no data-flash erase and the watchdog stopped by a reset.
void TestOptionTable::appliers_set_initial_values()
{
    OptionFixture f;
    f.show_default_panel(2);
    // Reads the Value property of one element of an indexed control.
    const auto value = [&](const char *name, int index) {
        return f.controls.get(QString::fromLatin1(name), index, QStringLiteral("Value"));
    };
    QCOMPARE(value("Option0", 0), QVariant(0));
    QCOMPARE(value("Option0", 1), QVariant(1));
    QCOMPARE(value("Option1", 1), QVariant(1));
    QCOMPARE(value("Option3", 1), QVariant(1));
    QCOMPARE(value("Option3", 0), QVariant(0));
    QCOMPARE(value("Option4", 1), QVariant(1));
    QCOMPARE(value("Option5", 1), QVariant(1));
    QCOMPARE(value("Option10", 0), QVariant(1));
    QCOMPARE(value("Option10", 1), QVariant(0));
    QCOMPARE(f.controls.get(QStringLiteral("LabOption"), 0, QStringLiteral("Caption")),
             QVariant(QStringLiteral("Double speed / 双倍速:")));
    // Element 0 of Option5 is captioned "YES", from its caption row, even though element 1 is the
    // one selected.
    QCOMPARE(f.controls.get(QStringLiteral("Option5"), 0, QStringLiteral("Caption")),
             QVariant(QStringLiteral("YES")));

    // Rows are then applied one at a time from other planes. Plane 0 row 4 (Double_speed_NO,
    // initial "1") selects Option0 element 1. Plane 4 row 45 writes "256" into the prescaler box.
    // Plane 5 row 45 (LowU_Unwrite_YES, initial "1") selects Option11 element 0.
    f.table.apply_option_row_plane0(4);
    f.table.apply_option_row_plane4(45);
    f.table.apply_option_row_plane5(45);
    QCOMPARE(value("Option0", 1), QVariant(1));
    QCOMPARE(f.controls.get(QStringLiteral("comWDT_Prescalar"), -1, QStringLiteral("Text")),
             QVariant(QStringLiteral("256")));
    QCOMPARE(value("Option11", 0), QVariant(1));
}

void TestOptionTable::applier_leaves_control_alone_for_empty_initial_value()
{
    OptionFixture f;
    // Each listed row has an empty initial value. The fixture records writes, so even writing an
    // empty value to the control would fail these checks.
    for (int row : {11, 12, 13, 14, 31, 32, 33, 34, 36, 37, 38, 39})
        f.table.apply_option_row_plane2(row);
    QVERIFY(!f.controls.written(QStringLiteral("Option2"), 0));
    QVERIFY(!f.controls.written(QStringLiteral("Option2"), 1));
    QVERIFY(!f.controls.written(QStringLiteral("Option8"), 0));
    QVERIFY(!f.controls.written(QStringLiteral("Option9"), 1));
    // Row 17 of plane 4 is keyed "Clew" and likewise has no initial value.
    f.table.apply_option_row_plane4(17); // a spare of the family 3/4 layout
    QVERIFY(!f.controls.written(QStringLiteral("Option3"), 0));
}

void TestOptionTable::get_common_item_value_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    // The expected values keep the type each control was set to: bool for option buttons, int for
    // the check box, and strings for captions and texts.
    QTest::newRow("option button") << "Auto_Increase_HEX" << QVariant(true);
    QTest::newRow("option button, data") << "Data_Increase_BCD" << QVariant(false);
    QTest::newRow("frame caption") << "File_Name" << QVariant(QStringLiteral("File Buffer: /home/u/a.hex"));
    QTest::newRow("check box") << "Auto_Increase_Enable" << QVariant(1);
    QTest::newRow("array text box") << "Data_Increase_Next" << QVariant(QStringLiteral("0012"));
    QTest::newRow("model") << "MCU_Type" << QVariant(QStringLiteral("QVX12C5A60S2"));
    // The row for Dtat_File_CheckSum names txtDataFileCheckSum, which is never set here, so an
    // empty QString comes back. The "no such key" row differs only in letter case and also gets an
    // empty QString.
    QTest::newRow("control missing") << "Dtat_File_CheckSum" << QVariant(QString());
    QTest::newRow("no such key") << "Auto_increase_HEX" << QVariant(QString());
}

void TestOptionTable::get_common_item_value()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    OptionFixture f;
    // The controls are set before the lookup, each at the element index or -1 (no index) that its
    // project-item row gives.
    f.controls.set(QStringLiteral("optAuto_Increase"), 0, QStringLiteral("Value"), true);
    f.controls.set(QStringLiteral("optData_Auto_Increase"), 1, QStringLiteral("Value"), false);
    f.controls.set(QStringLiteral("Frame7"), -1, QStringLiteral("Caption"),
                   QStringLiteral("File Buffer: /home/u/a.hex"));
    f.controls.set(QStringLiteral("cheAuto_Increase"), -1, QStringLiteral("Value"), 1);
    f.controls.set(QStringLiteral("texData_Auto_Increase"), 2, QStringLiteral("Text"),
                   QStringLiteral("0012"));
    f.controls.set(QStringLiteral("txtDevice"), -1, QStringLiteral("Text"),
                   QStringLiteral("QVX12C5A60S2"));
    QCOMPARE(f.table.get_common_item_value(key), value);
}

// Runs the slots under a QCoreApplication, so no widgets or display are needed.
QTEST_GUILESS_MAIN(TestOptionTable)
#include "test_option_table.moc"
