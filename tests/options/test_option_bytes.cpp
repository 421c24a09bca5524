/*
 * Checks the option engine in both directions. calculate_option_bytes turns a chip family's option
 * panel into 17 option bytes in column 0 of OptionBytes, plus a "1", "0" or empty state per option
 * key. decode_chip_option_bytes turns the bytes a chip reports into chip_option_state. Most tests
 * show a family's default panel through OptionFixture, choose keys or a prescaler text, calculate,
 * and compare with expected_bytes, which lists only the bytes that differ from FF. Families 1 and
 * 5 cover the cases that produce no states. The round trip checks that decoding the calculated
 * bytes gives back the calculated states for every coded key.
 */
#include "options/option_code.h"
#include "options/option_keys.h"
#include "support/option_fixture.h"

#include <QtTest>

namespace {

// "1=FD 16=FC": the bytes that differ from FF, in hex.
std::array<qint16, 17> expected_bytes(const QString &changes)
{
    // Starts all 17 bytes at FF, then applies each "index=value" item, with a decimal index and a
    // hex value: "16=FC" sets byte 16 to 0xFC.
    std::array<qint16, 17> bytes;
    bytes.fill(0xFF);
    for (const QString &change : changes.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList parts = change.split(QLatin1Char('='));
        bytes[parts[0].toInt()] = qint16(parts[1].toInt(nullptr, 16));
    }
    return bytes;
}

// Returns the position of a key in option_keys by exact match, or -1 when the key is absent.
int key_index(const QString &key)
{
    for (int i = 0; i < option_key_count; ++i)
        if (key == QLatin1String(option_keys[i]))
            return i;
    return -1;
}

// All four calculation tables share these columns and are checked by verify_calculation.
void add_columns()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<QString>("prescaler");
    QTest::addColumn<QString>("bytes");
}

// The default panel of the family, the chosen options on top, the prescaler text when given;
// then column 0 of OptionBytes must hold the expected bytes and every chosen key read "1".
void verify_calculation()
{
    QFETCH(int, family);
    QFETCH(QStringList, chosen);
    QFETCH(QString, prescaler);
    QFETCH(QString, bytes);
    // Each row starts from a fresh fixture, so choices made in one row do not reach the next.
    OptionFixture f;
    f.show_default_panel(family);
    for (const QString &key : chosen)
        f.choose(key);
    // An empty prescaler text leaves the panel's default prescaler in place.
    if (!prescaler.isEmpty())
        f.set_prescaler(prescaler);
    f.engine.calculate_option_bytes();
    QCOMPARE(f.engine.OptionBytes[0], expected_bytes(bytes));
    for (const QString &key : chosen)
        QCOMPARE(f.engine.option_state[key_index(key)], QStringLiteral("1"));
}

} // namespace

class TestOptionBytes : public QObject {
    Q_OBJECT
private slots:
    void family0_and_1_data();
    void family0_and_1() { verify_calculation(); }
    void family2_data();
    void family2() { verify_calculation(); }
    void families3_and_4_data();
    void families3_and_4() { verify_calculation(); }
    void family6_data();
    void family6() { verify_calculation(); }
    void template_columns_after_calculation();
    void states_of_family0();
    void family1_has_no_states();
    void pair_without_choice_keeps_start_value();
    void family5_keeps_previous_results();
    void read_option_controls_gives_project_values();
    void computes_from_the_choices_alone();
    void decode_chip_bytes_data();
    void decode_chip_bytes();
    void decode_chip_bytes_resets_to_template();
    void round_trip_of_every_coded_key();
};

void TestOptionBytes::family0_and_1_data()
{
    add_columns();
    // Family 0 codes only double speed, in bit 3 of byte 1: 12T gives F7, and 6T leaves FF.
    QTest::newRow("default: 12T clears bit 3") << 0 << QStringList{} << "" << "1=F7";
    QTest::newRow("6T sets bit 3") << 0 << QStringList{"Double_speed_YES"} << "" << "";
    QTest::newRow("family 1: template only") << 1 << QStringList{} << "" << "";
}

void TestOptionBytes::family2_data()
{
    add_columns();
    // Family 2 starts at FD (bit 1 clear), and each choice clears one more bit of byte 1. Double
    // speed clears bit 0 (FC), half gain bit 4 (ED), P1.0/P1.1 bit 2 (F9), AUX-RAM bit 6 (BD),
    // data flash bit 3 (F5) and the watchdog choice bit 7 (7D). All six together leave only bit 5:
    // FD & ~0xDD = 0x20.
    QTest::newRow("default") << 2 << QStringList{} << "" << "1=FD";
    QTest::newRow("6T") << 2 << QStringList{"Double_speed_YES"} << "" << "1=FC";
    QTest::newRow("half gain") << 2 << QStringList{"Half_Gain_YES"} << "" << "1=ED";
    QTest::newRow("P1.0/P1.1 = 0,0") << 2 << QStringList{"P10_P11_00_Download"} << "" << "1=F9";
    QTest::newRow("AUX-RAM forbidden") << 2 << QStringList{"AUX_RAM_Enable_NO"} << "" << "1=BD";
    QTest::newRow("erase data flash") << 2 << QStringList{"Clear_EEPROM_FFH"} << "" << "1=F5";
    QTest::newRow("watchdog only by power-off") << 2 << QStringList{"Reset_Close_WDT_NO"} << "" << "1=7D";
    QTest::newRow("all flipped: bit 5 stays 1, bit 1 stays 0") << 2
        << QStringList{"Double_speed_YES", "Half_Gain_YES", "P10_P11_00_Download",
                       "AUX_RAM_Enable_NO", "Clear_EEPROM_FFH", "Reset_Close_WDT_NO"}
        << "" << "1=20";
}

void TestOptionBytes::families3_and_4_data()
{
    add_columns();
    for (int family : {3, 4}) {
        // newRow returns a reference, so the lambda returns its address and rows are filled
        // through *row(...). Putting the family in the name keeps the two families' row names
        // apart.
        const auto row = [family](const char *name) {
            return &QTest::newRow(qPrintable(QStringLiteral("family %1: %2").arg(family).arg(QLatin1String(name))));
        };
        *row("default") << family << QStringList{} << "" << "8=F7";
        *row("internal RC") << family << QStringList{"Interior_Oscillate"} << "" << "2=FD 8=F7";
        *row("P1.0/P1.1 = 0,0") << family << QStringList{"P10_P11_00_Download"} << "" << "8=F6";
        *row("clear data flash") << family << QStringList{"Clear_EEPROM_00H"} << "" << "8=F5";
        *row("unused AP as 00") << family << QStringList{"Clear_Unused_AP_YES"} << "" << "8=F7 16=FE";
        *row("prescaler locked") << family << QStringList{"Unchangeable_WDT_YES"} << "" << "3=7F 8=F7";
        *row("watchdog at power-on") << family << QStringList{"Power_On_Run_WDT_YES"} << "" << "3=DF 8=F7";
        *row("watchdog stops in idle") << family << QStringList{"Idle_Run_WDT_YES"} << "" << "3=F7 8=F7";
        *row("prescaler 2") << family << QStringList{} << "2" << "3=F8 8=F7";
        *row("prescaler 16") << family << QStringList{} << "16" << "3=FB 8=F7";
        *row("prescaler 128") << family << QStringList{} << "128" << "3=FE 8=F7";
        *row("prescaler outside the list") << family << QStringList{} << "300" << "8=F7";
        *row("prescaler and power-on") << family << QStringList{"Power_On_Run_WDT_YES"} << "2" << "3=D8 8=F7";
    }
}

void TestOptionBytes::family6_data()
{
    add_columns();
    // Family 6 places things differently. The low-voltage bits 7 and 6 of byte 0 are cleared by
    // default (3F), and choosing NO sets them again. Clock and gain go to byte 3, watchdog and
    // prescaler to byte 4, and unused AP is bit 3 of byte 8 rather than byte 16.
    QTest::newRow("default: low-voltage bits cleared") << 6 << QStringList{} << "" << "0=3F";
    QTest::newRow("internal RC") << 6 << QStringList{"Interior_Oscillate"} << "" << "0=3F 3=FD";
    QTest::newRow("half gain") << 6 << QStringList{"Half_Gain_YES"} << "" << "0=3F 3=BF";
    QTest::newRow("P1.0/P1.1 = 0,0") << 6 << QStringList{"P10_P11_00_Download"} << "" << "0=3F 8=FE";
    QTest::newRow("EEPROM cleared to 00") << 6 << QStringList{"Clear_EEPROM_00H"} << "" << "0=3F 8=EF";
    QTest::newRow("EEPROM erased to FF") << 6 << QStringList{"Clear_EEPROM_FFH"} << "" << "0=3F 8=FD";
    QTest::newRow("unused AP as 00 is a chip bit") << 6 << QStringList{"Clear_Unused_AP_YES"} << "" << "0=3F 8=F7";
    QTest::newRow("prescaler locked") << 6 << QStringList{"Unchangeable_WDT_YES"} << "" << "0=3F 4=7F";
    QTest::newRow("watchdog at power-on") << 6 << QStringList{"Power_On_Run_WDT_YES"} << "" << "0=3F 4=DF";
    QTest::newRow("watchdog stops in idle") << 6 << QStringList{"Idle_Run_WDT_YES"} << "" << "0=3F 4=F7";
    QTest::newRow("no low-voltage write protection") << 6 << QStringList{"LowU_Unwrite_NO"} << "" << "0=BF";
    QTest::newRow("no power-down reset") << 6 << QStringList{"LowU_Reset_NO"} << "" << "0=7F";
    QTest::newRow("prescaler goes to byte 4") << 6 << QStringList{} << "2" << "0=3F 4=F8";
}

void TestOptionBytes::template_columns_after_calculation()
{
    // Column 0 holds the calculation. Columns 1 and 2 are rewritten for the shown family, as the
    // family-4 values replacing the family-6 ones show, and column 3 is left alone, as the 42
    // shows.
    OptionFixture f;
    f.show_default_panel(6);
    f.engine.OptionBytes[3][5] = 42;
    f.engine.calculate_option_bytes();
    QCOMPARE(f.engine.OptionBytes[2][0], qint16(0x3F));
    QCOMPARE(f.engine.OptionBytes[2][3], qint16(0xBD));
    QCOMPARE(f.engine.OptionBytes[1][8], qint16(0xFF));
    QCOMPARE(f.engine.OptionBytes[3][5], qint16(42)); // column 3 is nobody's
    f.show_default_panel(4);
    f.engine.calculate_option_bytes();
    QCOMPARE(f.engine.OptionBytes[1][8], qint16(0xF7));
    QCOMPARE(f.engine.OptionBytes[2][8], qint16(0xF0));
    QCOMPARE(f.engine.OptionBytes[2][0], qint16(0xFF));
}

// Family 0 with 12T: "1" for Double_speed_NO, "0" for Double_speed_YES, nothing else.
void TestOptionBytes::states_of_family0()
{
    OptionFixture f;
    f.show_default_panel(0);
    f.engine.calculate_option_bytes();
    // Keys the family does not code get an empty state, not "0".
    for (int i = 0; i < option_key_count; ++i) {
        const QString expected = i == 1 ? QStringLiteral("1") : i == 0 ? QStringLiteral("0") : QString();
        QCOMPARE(f.engine.option_state[i], expected);
    }
}

void TestOptionBytes::family1_has_no_states()
{
    OptionFixture f;
    f.show_default_panel(1);
    // Filling the states with "x" shows that the calculation empties every state for family 1
    // rather than leaving them as they were.
    f.engine.option_state.fill(QStringLiteral("x"));
    f.engine.calculate_option_bytes();
    for (const QString &state : f.engine.option_state)
        QVERIFY(state.isEmpty());
}

void TestOptionBytes::pair_without_choice_keeps_start_value()
{
    OptionFixture f;
    f.show_default_panel(2);
    // With Option0's button 1 unchecked, the pair has no choice. The byte keeps its start value
    // FD, and the states still read as 12T.
    f.controls.set(QStringLiteral("Option0"), 1, QStringLiteral("Value"), false);
    f.engine.calculate_option_bytes();
    QCOMPARE(f.engine.OptionBytes[0][1], qint16(0xFD));
    QCOMPARE(f.engine.get_option_state(QStringLiteral("Double_speed_NO")), QStringLiteral("1"));
    QCOMPARE(f.engine.get_option_state(QStringLiteral("Double_speed_YES")), QStringLiteral("0"));

    // A window without the controls at all reads nothing and keeps the template.
    OptionFixture empty;
    // This fixture's panel was never shown, so there are no controls to read and family 4's
    // template (8=F7) is the result.
    empty.selected_MCU.family = 4;
    empty.engine.calculate_option_bytes();
    QCOMPARE(empty.engine.OptionBytes[0], expected_bytes(QStringLiteral("8=F7")));
}

void TestOptionBytes::family5_keeps_previous_results()
{
    OptionFixture f;
    // Family 5 is left out of both computations. Calculating keeps the previous bytes and states;
    // decoding keeps the bytes but empties every chip state.
    f.selected_MCU.family = 5;
    f.engine.OptionBytes[0].fill(0x11);
    f.engine.option_state.fill(QStringLiteral("1"));
    f.engine.chip_option_state.fill(QStringLiteral("1"));
    f.engine.calculate_option_bytes();
    for (qint16 byte : f.engine.OptionBytes[0])
        QCOMPARE(byte, qint16(0x11));
    for (const QString &state : f.engine.option_state)
        QCOMPARE(state, QStringLiteral("1"));
    f.engine.decode_chip_option_bytes();
    for (qint16 byte : f.engine.OptionBytes[0])
        QCOMPARE(byte, qint16(0x11));
    for (const QString &state : f.engine.chip_option_state)
        QVERIFY(state.isEmpty());
}

// What a project file stores: "True"/"False" per option key, the prescaler's list index.
void TestOptionBytes::read_option_controls_gives_project_values()
{
    OptionFixture f;
    f.show_default_panel(3);
    // A stale current value in row 0 of plane 4 is cleared by reading the controls.
    f.table.set_cell(OptionColumn::current_value, 0, 4, QStringLiteral("stale"));
    f.engine.read_option_controls();
    QCOMPARE(f.table.get_option_value(QStringLiteral("Exterior_Oscillate")), QStringLiteral("True"));
    QCOMPARE(f.table.get_option_value(QStringLiteral("Interior_Oscillate")), QStringLiteral("False"));
    // The default prescaler is index 7. The text "8" is index 2, just as 2 is position 0 in the
    // byte coding.
    QCOMPARE(f.table.get_option_value(QStringLiteral("WDT_Prescalar")), QStringLiteral("7"));
    QCOMPARE(f.table.get_option_value(QStringLiteral("Clock_Source_Clew")), QString());
    QCOMPARE(f.table.cell(OptionColumn::current_value, 0, 4), QString());
    f.set_prescaler(QStringLiteral("8"));
    f.engine.read_option_controls();
    QCOMPARE(f.table.get_option_value(QStringLiteral("WDT_Prescalar")), QStringLiteral("2"));
}

// The computation takes the panel's choices as values: a row counts only when it is chosen,
// and the prescaler's list position fills bits 2..0 (a text outside the list counts as 256).
void TestOptionBytes::computes_from_the_choices_alone()
{
    OptionFixture f;
    f.selected_MCU.family = 4;
    const OptionLayout layout = f.layout();
    // Finds a key's row within the family's plane, searching rows 0 to row_count - 1.
    const auto row_of = [&](const char *key) {
        return f.table.find_row(layout.plane, QLatin1String(key), 0, layout.row_count - 1);
    };
    OptionChoices choices;
    choices.chosen.resize(layout.row_count);
    choices.chosen[row_of("Interior_Oscillate")] = true;
    // A row set to false counts the same as one never set, so byte 8 stays at its F7 default.
    choices.chosen[row_of("P10_P11_00_Download")] = false;
    choices.chosen[row_of("Power_On_Run_WDT_YES")] = true;
    choices.prescaler_position = 2;
    f.engine.calculate_option_bytes(choices);
    // Power-on clears bit 5 (DF), and position 2 fills bits 2..0 with 010, turning DF into DA.
    QCOMPARE(f.engine.OptionBytes[0], expected_bytes(QStringLiteral("2=FD 3=DA 8=F7")));
    choices.prescaler_position = -1;
    f.engine.calculate_option_bytes(choices);
    // Position -1 leaves bits 2..0 at 111, the same as 256.
    QCOMPARE(f.engine.OptionBytes[0][3], qint16(0xDF));
}

void TestOptionBytes::decode_chip_bytes_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("ones");  // keys that read "1"
    QTest::addColumn<QString>("zeros"); // keys that read "0"
    // Only the named byte differs from FF. Keys named in neither list are compared only against
    // get_chip_option_state.
    QTest::newRow("family 0 6T") << 0 << 1 << 0x08 << "Double_speed_YES" << "Double_speed_NO";
    QTest::newRow("family 0 12T") << 0 << 1 << 0xF7 << "Double_speed_NO" << "Double_speed_YES";
    QTest::newRow("family 2 FC") << 2 << 1 << 0xFC
        << "Double_speed_YES Half_Gain_NO Disregard_P10_P11 AUX_RAM_Enable_YES Clear_EEPROM_Spite Reset_Close_WDT_YES"
        << "Double_speed_NO Half_Gain_YES P10_P11_00_Download AUX_RAM_Enable_NO Clear_EEPROM_FFH Reset_Close_WDT_NO";
    QTest::newRow("family 3 internal RC") << 3 << 2 << 0xFD << "Interior_Oscillate" << "Exterior_Oscillate";
    // F6 clears bit 0, so P1.0/P1.1 download reads "1", and it keeps bit 1 set, so
    // Clear_EEPROM_Spite reads "1".
    QTest::newRow("family 4 byte 8 = F6") << 4 << 8 << 0xF6 << "P10_P11_00_Download Clear_EEPROM_Spite" << "Disregard_P10_P11 Clear_EEPROM_00H";
    QTest::newRow("family 4 host-side byte 16") << 4 << 16 << 0xFE << "Clear_Unused_AP_YES" << "Clear_Unused_AP_NO";
    // 0x57 has bits 7, 5 and 3 clear, which turns all three watchdog options on.
    QTest::newRow("family 4 watchdog") << 4 << 3 << 0x57 << "Unchangeable_WDT_YES Power_On_Run_WDT_YES Idle_Run_WDT_YES" << "Unchangeable_WDT_NO Power_On_Run_WDT_NO Idle_Run_WDT_NO";
    QTest::newRow("family 6 low voltage") << 6 << 0 << 0x3F << "LowU_Unwrite_YES LowU_Reset_YES" << "LowU_Unwrite_NO LowU_Reset_NO";
    QTest::newRow("family 6 EEPROM 00") << 6 << 8 << 0xEF << "Clear_EEPROM_00H" << "Clear_EEPROM_Spite";
    // FD makes two keys of the data-flash group read "1" at once.
    QTest::newRow("family 6 EEPROM FF and untouched") << 6 << 8 << 0xFD << "Clear_EEPROM_FFH Clear_EEPROM_Spite" << "Clear_EEPROM_00H";
}

void TestOptionBytes::decode_chip_bytes()
{
    QFETCH(int, family);
    QFETCH(int, byte);
    QFETCH(int, value);
    QFETCH(QString, ones);
    QFETCH(QString, zeros);
    OptionFixture f;
    f.selected_MCU.family = qint16(family);
    f.chip_status.ChipOptionBytes.fill(0xFF);
    f.chip_status.ChipOptionBytes[byte] = qint16(value);
    f.engine.decode_chip_option_bytes();
    const QStringList one_keys = ones.split(QLatin1Char(' '));
    const QStringList zero_keys = zeros.split(QLatin1Char(' '));
    for (int i = 0; i < option_key_count; ++i) {
        const QString key = QString::fromLatin1(option_keys[i]);
        const QString state = f.engine.chip_option_state[i];
        if (one_keys.contains(key))
            QCOMPARE(state, QStringLiteral("1"));
        else if (zero_keys.contains(key))
            QCOMPARE(state, QStringLiteral("0"));
        QCOMPARE(f.engine.get_chip_option_state(key), state);
    }
    // The prescaler key gets no chip state in any of these rows.
    QVERIFY(f.engine.chip_option_state[key_index(QStringLiteral("WDT_Prescalar"))].isEmpty());
    // Key lookup is case-sensitive: the lower-case form of a known key reads empty.
    QVERIFY(f.engine.get_chip_option_state(one_keys.first().toLower()).isEmpty());
}

void TestOptionBytes::decode_chip_bytes_resets_to_template()
{
    OptionFixture f;
    f.show_default_panel(2);
    f.choose(QStringLiteral("Double_speed_YES"));
    f.engine.calculate_option_bytes();
    QCOMPARE(f.engine.OptionBytes[0][1], qint16(0xFC));
    f.engine.decode_chip_option_bytes();
    QCOMPARE(f.engine.OptionBytes[0][1], qint16(0xFD)); // the start value, not the computed one

    // Family 1 decodes with no template reset and no states.
    f.selected_MCU.family = 1;
    f.engine.OptionBytes[0][1] = 0x12;
    f.engine.chip_option_state.fill(QStringLiteral("1"));
    f.engine.decode_chip_option_bytes();
    QCOMPARE(f.engine.OptionBytes[0][1], qint16(0x12));
    for (const QString &state : f.engine.chip_option_state)
        QVERIFY(state.isEmpty());
}

// Choosing any coded option alone makes its key read "1" from the computed bytes, the other
// key(s) of a two-button group "0", and a chip reporting those bytes reads back the same
// states.
void TestOptionBytes::round_trip_of_every_coded_key()
{
    // Families 1 and 5 are left out because they produce no states to compare.
    for (int family : {0, 2, 3, 4, 6}) {
        // The probe fixture only reads the layout, and each key gets its own fresh fixture, so
        // earlier choices do not carry over.
        OptionFixture probe;
        probe.selected_MCU.family = qint16(family);
        const OptionLayout layout = probe.layout();
        for (int row = 0; row < layout.row_count; ++row) {
            const QString code = probe.table.cell(OptionColumn::code, row, layout.plane);
            if (code.isEmpty())
                continue;
            const QString key = probe.table.cell(OptionColumn::key, row, layout.plane);
            OptionFixture f;
            f.show_default_panel(family);
            f.choose(key);
            f.engine.calculate_option_bytes();
            const QString context = QStringLiteral("family %1 key %2").arg(family).arg(key);
            QVERIFY2(f.engine.get_option_state(key) == QLatin1String("1"), qPrintable(context));

            const QString control = probe.table.cell(OptionColumn::control, row, layout.plane);
            QStringList group;
            // Coded keys that share a control cell form one group. Only two-key groups are checked
            // for the partner reading "0".
            for (int other = 0; other < layout.row_count; ++other)
                if (!probe.table.cell(OptionColumn::code, other, layout.plane).isEmpty()
                    && probe.table.cell(OptionColumn::control, other, layout.plane) == control)
                    group << probe.table.cell(OptionColumn::key, other, layout.plane);
            if (group.size() == 2)
                for (const QString &partner : group)
                    if (partner != key)
                        QVERIFY2(f.engine.get_option_state(partner) == QLatin1String("0"),
                                 qPrintable(context));

            const std::array<QString, option_key_count> computed = f.engine.option_state;
            // Feeds the 17 calculated bytes to the chip status, so decoding must reproduce the
            // calculated states exactly.
            for (int b = 0; b < 17; ++b)
                f.chip_status.ChipOptionBytes[b] = f.engine.OptionBytes[0][b];
            f.engine.decode_chip_option_bytes();
            QVERIFY2(f.engine.chip_option_state == computed, qPrintable(context));
        }
    }
}

QTEST_GUILESS_MAIN(TestOptionBytes)
#include "test_option_bytes.moc"
