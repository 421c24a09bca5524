/*
 * Tests how project file entries become lists and control settings. It checks which version the
 * first line of a file names, how an older file's labels turn into current keys for each chip
 * family, how a read file becomes an entry list, and how an option panel's table becomes item and
 * option lines. It also checks how property texts become control values and which control settings
 * a list yields for each family. OptionFixture holds the controls, the table and the engine. Its
 * panel is shown first and its controls set next. Then engine.read_option_controls() loads them
 * into the table that the project_*_entries functions format. A family-6 test saves a file,
 * reopens it and sets its controls again.
 */
#include "options/option_keys.h"
#include "settings/old_project_format.h"
#include "settings/project_entry_list.h"
#include "settings/project_option_table.h"
#include "support/option_fixture.h"

#include <QtTest>

namespace {

using Entries = QVector<ProjectEntry>;
using Settings = QVector<ProjectControlSetting>;
using OldRows = QVector<QPair<QString, QString>>;

// Builds the expected setting from a control name, an index within the control group, a property
// name and its value; names are Latin-1 literals.
ProjectControlSetting setting(const char *name, int index, const char *property,
                              const QVariant &value)
{
    return {{QString::fromLatin1(name), index}, QString::fromLatin1(property), value};
}

// Rows 12 to 25 of the two conversion tables: current key and older label.
const OldRows old_option_rows_family2 = {
    {"Double_speed_YES", "Option0(0)"},     {"Double_speed_NO", "Option0(1)"},
    {"Half_Gain_YES", "Option1(0)"},        {"Half_Gain_NO", "Option1(1)"},
    {"Disregard_P10_P11", "Option2(1)"},    {"P10_P11_00_Download", "Option2(0)"},
    {"AUX_RAM_Enable_NO", "AUX_RAM(0)"},    {"AUX_RAM_Enable_YES", "AUX_RAM(1)"},
    {"Reset_Close_WDT_NO", "RST_CLOSE_WDT(0)"}, {"Reset_Close_WDT_YES", "RST_CLOSE_WDT(1)"},
    {"Clear_EEPROM_FFH", "OptionEraseData(0)"}, {"Clear_EEPROM_Spite", "OptionEraseData(1)"},
    {"WDT_Prescalar", "WDT_Prescalar"},     {"buffer_check_sum", "buffer_check_sum"}};
// Both tables have 14 rows and end in the same two rows, but they send different older labels to
// the same key, e.g. Disregard_P10_P11 comes from Option2(1) for family 2 and from Option1(1)
// here.
const OldRows old_option_rows_other = {
    {"Interior_Oscillate", "Option0(0)"},   {"Exterior_Oscillate", "Option0(1)"},
    {"Disregard_P10_P11", "Option1(1)"},    {"P10_P11_00_Download", "Option1(0)"},
    {"Clear_EEPROM_00H", "Option2(0)"},     {"Clear_EEPROM_Spite", "Option2(1)"},
    {"Unchangeable_WDT_YES", "Option8(0)"}, {"Unchangeable_WDT_NO", "Option8(1)"},
    {"Power_On_Run_WDT_YES", "Option9(0)"}, {"Power_On_Run_WDT_NO", "Option9(1)"},
    {"Idle_Run_WDT_YES", "Option10(0)"},    {"Idle_Run_WDT_NO", "Option10(1)"},
    {"WDT_Prescalar", "WDT_Prescalar"},     {"buffer_check_sum", "buffer_check_sum"}};

// An older file's header: every label once, valued "v:" and its label, so a swapped row shows.
Entries old_header()
{
    // These four labels differ from their current keys only in spelling, e.g. "MCU type" becomes
    // MCU_Type.
    Entries header{{"MCU type", "v:MCU type"},
                   {"file name", "v:file name"},
                   {"File Check Sum(HEX)", "v:File Check Sum(HEX)"},
                   {"Auto_Increase_Check", "v:Auto_Increase_Check"}};
    // These seven labels are already the current keys and pass through conversion unchanged.
    for (const char *label : {"Auto_Increase_Address", "Auto_Increase_Bytes", "Auto_Increase_Next",
                              "Auto_Increase", "Auto_Increase_HEX", "Auto_Increase_BCD",
                              "Auto_Increase_ASCII"})
        header.append(ProjectEntry{label, QStringLiteral("v:") + label});
    // Labels such as Option0(0) sit in both tables and so appear twice, but with equal values, so
    // a last-line-wins rule cannot change the result here.
    for (const auto &rows : {old_option_rows_family2, old_option_rows_other})
        for (const auto &row : rows)
            header.append(ProjectEntry{row.second, QStringLiteral("v:") + row.second});
    return header;
}

} // namespace

// Each data slot fills a table of rows that the matching slot of the same name runs once per row.
class TestProjectFileEntries : public QObject {
    Q_OBJECT
private slots:
    void version_table_data();
    void version_table();
    void old_format_conversion_tables_data();
    void old_format_conversion_tables();
    void old_format_last_line_wins_and_missing_labels_stay_empty();
    void entry_list_of_a_read_file();
    void family_table_of_option_lines_data();
    void family_table_of_option_lines();
    void project_items_as_written();
    void property_values_data();
    void property_values();
    void control_settings_per_family_data();
    void control_settings_per_family();
    void family6_round_trip_through_the_controls();
};

// Columns: the file's first line, the version it must yield, and whether the message carries the
// extra continue line.
void TestProjectFileEntries::version_table_data()
{
    QTest::addColumn<QString>("first_line");
    QTest::addColumn<ProjectFileVersion>("version");
    QTest::addColumn<bool>("continue_line");
    using V = ProjectFileVersion;
    // The key must be exactly "VER" with a colon; 1.1 and 2 count as current, and a blank after
    // the colon is optional.
    QTest::newRow("VER: 1.1") << "VER: 1.1" << V::current << false;
    QTest::newRow("VER: 2") << "VER: 2" << V::current << false;
    QTest::newRow("no blank after the colon") << "VER:1.1" << V::current << false;
    // 1.0, a non-number and an empty value give older_version, which asks for a confirm key.
    QTest::newRow("VER: 1.0") << "VER: 1.0" << V::older_version << true;
    QTest::newRow("VER: abc") << "VER: abc" << V::older_version << true;
    QTest::newRow("VER without value") << "VER:" << V::older_version << true;
    // Anything not starting with upper-case "VER:" is taken as the older format, including an
    // empty first line.
    QTest::newRow("older label first") << "MCU type: QVX32K84JK" << V::older_format << false;
    QTest::newRow("key in other case") << "ver: 1.1" << V::older_format << false;
    QTest::newRow("no colon") << "VER 1.1" << V::older_format << false;
    QTest::newRow("empty first line") << "" << V::older_format << false;
}

void TestProjectFileEntries::version_table()
{
    QFETCH(QString, first_line);
    QFETCH(ProjectFileVersion, version);
    QFETCH(bool, continue_line);
    QCOMPARE(project_file_version(first_line), version);
    // The same line must give the same version when a whole file is read: a MCU_Type line, END and
    // a one-byte image line follow it.
    const ProjectFileReading reading =
        read_project_file(first_line.toUtf8() + "\r\nMCU_Type: QVX32K84JK\r\nEND\r\n00");
    QVERIFY(reading.ok());
    QCOMPARE(reading.record.version, version);

    // The notice is shared by both older kinds of file; only older_version adds the second line.
    const QString notice =
        QStringLiteral("您使用的是旧版本的工程文件，打开文件后请仔细核对各选项是否正确。");
    const QString message = project_version_message(version);
    if (version == ProjectFileVersion::current)
        QCOMPARE(message, QString());
    else if (continue_line)
        QCOMPARE(message, notice + "\r\n" + QString(25, ' ') + QStringLiteral("按确认键继续"));
    else
        QCOMPARE(message, notice);
}

// Family 2 has its own conversion table; families 0, 1, 3, 4 and 6 share the other one.
void TestProjectFileEntries::old_format_conversion_tables_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<OldRows>("option_rows");
    QTest::newRow("family 2") << 2 << old_option_rows_family2;
    for (int family : {0, 1, 3, 4, 6})
        QTest::addRow("family %d", family) << family << old_option_rows_other;
}

void TestProjectFileEntries::old_format_conversion_tables()
{
    QFETCH(int, family);
    QFETCH(OldRows, option_rows);
    // The converted list opens with a VER entry of empty value, then the 4 renamed labels, the 7
    // unchanged ones and the 14 table rows: 26 entries.
    Entries expected{{"VER", ""},
                     {"MCU_Type", "v:MCU type"},
                     {"File_Name", "v:file name"},
                     {"AP_File_CheckSum", "v:File Check Sum(HEX)"},
                     {"Auto_Increase_Enable", "v:Auto_Increase_Check"}};
    for (const char *key : {"Auto_Increase_Address", "Auto_Increase_Bytes", "Auto_Increase_Next",
                            "Auto_Increase", "Auto_Increase_HEX", "Auto_Increase_BCD",
                            "Auto_Increase_ASCII"})
        expected.append(ProjectEntry{key, QStringLiteral("v:") + key});
    // Each row puts its current key before the value of its older label, e.g. for family 2
    // Double_speed_YES gets "v:Option0(0)".
    for (const auto &row : option_rows)
        expected.append(ProjectEntry{row.first, QStringLiteral("v:") + row.second});

    const Entries header = old_header();
    // Since the header holds both tables' labels, a family given the wrong table yields wrong "v:"
    // values and fails here.
    QCOMPARE(convert_old_project_entries(header, family), expected);
    // The model of an older header is the value of its "MCU type" line.
    QCOMPARE(old_project_model(header), QStringLiteral("v:MCU type"));

    // Read from a file, the list is the family's conversion and the stated sum the converted one.
    QByteArray file;
    // Writes the header as "label: value" lines with CR LF, then END and a one-byte image, so the
    // reader sees the older format.
    for (const ProjectEntry &entry : header)
        file += (entry.key + ": " + entry.value + "\r\n").toUtf8();
    const ProjectFileReading reading = read_project_file(file + "END\r\n00");
    QVERIFY(reading.ok());
    QCOMPARE(reading.record.version, ProjectFileVersion::older_format);
    // project_entry_list applies the family's conversion to an older record, giving the same list
    // as converting the header directly.
    const Entries list = project_entry_list(reading.record, family);
    QCOMPARE(list, expected);
    QCOMPARE(project_model(list), std::optional<QString>("v:MCU type"));
}

void TestProjectFileEntries::old_format_last_line_wins_and_missing_labels_stay_empty()
{
    const Entries header{{"MCU type", "QVX12C5A60S2"},
                         {"buffer_check_sum", " 7"},
                         {"Option0(0)", "True"},
                         {"Option0(0)", "False"},
                         {"buffer_check_sum", " 10"}};
    // Family 3 uses the shared table, where Option0(0) is the label of Interior_Oscillate.
    const Entries list = convert_old_project_entries(header, 3);
    // VER + 4 + 7 + 14 = 26 entries, whether or not a label is present.
    QCOMPARE(list.size(), 26);
    QCOMPARE(list.at(1), (ProjectEntry{"MCU_Type", "QVX12C5A60S2"}));
    // No Auto_Increase_Next label in the header, so its entry keeps the key with an empty value.
    QCOMPARE(list.at(7), (ProjectEntry{"Auto_Increase_Next", ""}));
    // Option0(0) appears twice; the later "False" replaces the earlier "True".
    QCOMPARE(list.at(12), (ProjectEntry{"Interior_Oscillate", "False"}));
    // The value keeps its leading blank: conversion does not trim.
    QCOMPARE(list.at(25), (ProjectEntry{"buffer_check_sum", " 10"}));

    // Reading trims the value and takes the last sum line: 10, which matches the image line "0A",
    // one byte of value 10.
    const ProjectFileReading reading = read_project_file(
        "MCU type: QVX12C5A60S2\r\nbuffer_check_sum:  7\r\nbuffer_check_sum:  10\r\nEND\r\n0A");
    QVERIFY(reading.ok());
    QCOMPARE(reading.record.program.expected_sum, qint64(10));
    QVERIFY(reading.record.program.sum_matches());
}

// A current file keeps its lines at their positions; the model is found wherever it stands.
void TestProjectFileEntries::entry_list_of_a_read_file()
{
    const ProjectFileReading reading = read_project_file(
        "VER: 1.1\r\nFile_Name: a\r\nMCU_Type: QVX32K84JK\r\nbuffer_check_sum:  7\r\nEND\r\n07");
    QVERIFY(reading.ok());
    const Entries list = project_entry_list(reading.record, 0);
    // Position 0 holds an empty entry; the file's lines follow in file order with trimmed values,
    // e.g. "  7" becomes "7".
    QCOMPARE(list, (Entries{{}, {"VER", "1.1"}, {"File_Name", "a"}, {"MCU_Type", "QVX32K84JK"},
                            {"buffer_check_sum", "7"}}));
    QCOMPARE(project_model(list), std::optional<QString>("QVX32K84JK"));
    // With no MCU_Type entry the model is empty rather than an empty string.
    QCOMPARE(project_model(Entries{{}, {"VER", "1.1"}}), std::nullopt);
    // Image "07" sums to 7, the stated sum.
    QVERIFY(reading.record.program.sum_matches());
}

// Expected keys that carry a value on each family's default panel; families 1 and 5 have none, and
// 3 and 4 share one layout.
void TestProjectFileEntries::family_table_of_option_lines_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("family 0") << 0 << QStringList{"Double_speed_YES", "Double_speed_NO"};
    QTest::newRow("family 1") << 1 << QStringList{};
    QTest::newRow("family 2") << 2
                              << QStringList{"Double_speed_YES", "Double_speed_NO", "Half_Gain_YES",
                                             "Half_Gain_NO", "Disregard_P10_P11",
                                             "P10_P11_00_Download", "AUX_RAM_Enable_NO",
                                             "AUX_RAM_Enable_YES", "Clear_EEPROM_FFH",
                                             "Clear_EEPROM_Spite", "Reset_Close_WDT_NO",
                                             "Reset_Close_WDT_YES"};
    const QStringList family34{"Interior_Oscillate",   "Exterior_Oscillate",   "Disregard_P10_P11",
                               "P10_P11_00_Download",  "Clear_EEPROM_00H",     "Clear_EEPROM_Spite",
                               "Clear_Unused_AP_YES",  "Clear_Unused_AP_NO",   "Unchangeable_WDT_YES",
                               "Unchangeable_WDT_NO",  "Power_On_Run_WDT_YES", "Power_On_Run_WDT_NO",
                               "Idle_Run_WDT_YES",     "Idle_Run_WDT_NO",      "WDT_Prescalar"};
    QTest::newRow("family 3") << 3 << family34;
    QTest::newRow("family 4") << 4 << family34;
    QTest::newRow("family 5") << 5 << QStringList{};
    QTest::newRow("family 6")
        << 6
        << QStringList{"Interior_Oscillate",   "Exterior_Oscillate",  "Half_Gain_YES",
                       "Half_Gain_NO",         "Disregard_P10_P11",   "P10_P11_00_Download",
                       "Clear_EEPROM_00H",     "Clear_EEPROM_FFH",    "Clear_EEPROM_Spite",
                       "Clear_Unused_AP_YES",  "Clear_Unused_AP_NO",  "Unchangeable_WDT_YES",
                       "Unchangeable_WDT_NO",  "Power_On_Run_WDT_YES", "Power_On_Run_WDT_NO",
                       "Idle_Run_WDT_YES",     "Idle_Run_WDT_NO",     "WDT_Prescalar",
                       "LowU_Unwrite_YES",     "LowU_Unwrite_NO",     "LowU_Reset_YES",
                       "LowU_Reset_NO"};
}

// The option lines of a file saved with the family's default panel: all 28 keys in their
// order, values only on the keys of the family's layout.
void TestProjectFileEntries::family_table_of_option_lines()
{
    QFETCH(int, family);
    QFETCH(QStringList, keys);
    OptionFixture f;
    f.show_default_panel(family);
    // Loads the shown panel's controls into the table that project_option_entries then formats.
    f.engine.read_option_controls();
    const Entries lines = project_option_entries(f.table);
    QCOMPARE(lines.size(), option_key_count);
    QStringList valued;
    for (int i = 0; i < option_key_count; ++i) {
        // Lines follow option_keys order exactly, whether or not the family uses a key.
        QCOMPARE(lines.at(i).key, QString::fromLatin1(option_keys[i]));
        if (!lines.at(i).value.isEmpty())
            valued << lines.at(i).key;
    }
    // Both lists are sorted, so only which keys have values is compared, not their order.
    valued.sort();
    keys.sort();
    QCOMPARE(valued, keys);
    for (const ProjectEntry &line : lines)
        if (line.key == QLatin1String("WDT_Prescalar") && !line.value.isEmpty())
            QCOMPARE(line.value, QStringLiteral("7")); // 256, the last of the list
}

void TestProjectFileEntries::project_items_as_written()
{
    OptionFixture f;
    // Index -1 is passed for each control that is not part of an indexed group.
    f.controls.set("txtDevice", -1, "Text", "QVX32K84JK");
    // A caption containing colons is copied whole into the File_Name value.
    f.controls.set("Frame7", -1, "Caption", "File Buffer: /a:b.hex");
    // A check box's numeric value is written as "1", while the option buttons below become "True"
    // and "False".
    f.controls.set("cheAuto_Increase", -1, "Value", 1);
    f.controls.set("optAuto_Increase", 0, "Value", true);
    f.controls.set("optAuto_Increase", 1, "Value", false);
    f.controls.set("texData_Auto_Increase", 2, "Text", "0012");
    const Entries items = project_item_entries(f.table);
    // 21 item lines; index 2 is File_Check_Sum, and the key "Dtat_File_Name" is written with that
    // spelling.
    QCOMPARE(items.size(), 21);
    QCOMPARE(items.at(0), (ProjectEntry{"MCU_Type", "QVX32K84JK"}));
    QCOMPARE(items.at(1), (ProjectEntry{"File_Name", "File Buffer: /a:b.hex"}));
    QCOMPARE(items.at(3), (ProjectEntry{"Dtat_File_Name", ""}));
    QCOMPARE(items.at(4).key, QStringLiteral("Dtat_File_CheckSum"));
    QCOMPARE(items.at(5), (ProjectEntry{"Auto_Increase_Enable", "1"}));
    QCOMPARE(items.at(10), (ProjectEntry{"Auto_Increase_HEX", "True"}));
    QCOMPARE(items.at(11), (ProjectEntry{"Auto_Increase_BCD", "False"}));
    // Index 2 of the texData_Auto_Increase group feeds Data_Increase_Next.
    QCOMPARE(items.at(16), (ProjectEntry{"Data_Increase_Next", "0012"}));
    QCOMPARE(items.at(20).key, QStringLiteral("Data_Increase_ASCII"));
}

void TestProjectFileEntries::property_values_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("value");
    // For the Value property the text becomes a double: exactly "True" gives 1 and "False" gives
    // 0.
    QTest::newRow("True") << "Value" << "True" << QVariant(1.0);
    QTest::newRow("False") << "Value" << "False" << QVariant(0.0);
    // Lower-case "true" is not taken as a Boolean and falls to numeric parsing, giving 0.
    QTest::newRow("other case is no Boolean") << "Value" << "true" << QVariant(0.0);
    QTest::newRow("number") << "Value" << "1" << QVariant(1.0);
    // Only the leading number counts: "2x" gives 2, and an empty text gives 0.
    QTest::newRow("leading number") << "Value" << "2x" << QVariant(2.0);
    QTest::newRow("empty") << "Value" << "" << QVariant(0.0);
    // Text and Caption keep the text as a string, even when it reads "True".
    QTest::newRow("text") << "Text" << "True" << QVariant("True");
    QTest::newRow("caption") << "Caption" << "File Buffer: /a" << QVariant("File Buffer: /a");
}

void TestProjectFileEntries::property_values()
{
    QFETCH(QString, property);
    QFETCH(QString, text);
    QFETCH(QVariant, value);
    QCOMPARE(project_property_value(property, text), value);
}

void TestProjectFileEntries::control_settings_per_family_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<Settings>("settings");
    // Item settings that every family yields from the list below, in file order.
    const Settings items{setting("cheAuto_Increase", -1, "Value", 1.0),
                         setting("texAuto_Increase", 2, "Text", "17"),
                         setting("optData_Auto_Increase", 1, "Value", 0.0)};
    QTest::newRow("family 1: items only") << 1 << items;
    QTest::newRow("family 5: items only") << 5 << items;
    // Family 2 maps Double_speed_YES to Option0(0) and Clear_EEPROM_Spite to Option5(1); its
    // layout has no prescaler, so WDT_Prescalar yields nothing.
    QTest::newRow("family 2") << 2
                              << items + Settings{setting("Option0", 0, "Value", 1.0),
                                                  setting("Option5", 1, "Value", 0.0)};
    // Family 6 maps Clear_EEPROM_Spite to Option3(2) and turns WDT_Prescalar "3" into the combo
    // box's ListIndex 3; Double_speed_YES is not in its layout and yields nothing.
    QTest::newRow("family 6") << 6
                              << items + Settings{setting("Option3", 2, "Value", 0.0),
                                                  setting("comWDT_Prescalar", -1, "ListIndex", 3.0)};
}

// The items first, in file order; position 2, empty keys and unknown keys set nothing.
void TestProjectFileEntries::control_settings_per_family()
{
    QFETCH(int, family);
    QFETCH(Settings, settings);
    OptionFixture f;
    // The Auto_Increase_Enable at position 2 is skipped and the one at position 3 gives the check
    // box value 1.0; a misspelt "Dtat_File_Nam" and buffer_check_sum give no setting.
    const Entries list{{},
                       {"VER", "1.1"},
                       {"Auto_Increase_Enable", "0"},
                       {"Auto_Increase_Enable", "1"},
                       {"Auto_Increase_Next", "17"},
                       {"", "7"},
                       {"Data_Increase_BCD", "False"},
                       {"Double_speed_YES", "True"},
                       {"Dtat_File_Nam", "x"},
                       {"buffer_check_sum", "7"},
                       {"Clear_EEPROM_Spite", "False"},
                       {"WDT_Prescalar", "3"}};
    // The comparison includes order, so items must come before option settings.
    QCOMPARE(project_control_settings(list, f.table, family), settings);
}

// Saved from one panel, read and set on a fresh one: the same option lines come back.
void TestProjectFileEntries::family6_round_trip_through_the_controls()
{
    OptionFixture saved;
    saved.show_default_panel(6);
    // Choices away from the default panel, so a round trip that lost them would be seen.
    saved.choose("Exterior_Oscillate");
    saved.choose("LowU_Reset_YES");
    saved.set_prescaler("16");
    saved.controls.set("txtDevice", -1, "Text", "QVX15W204S");
    saved.controls.set("texAuto_Increase", 0, "Text", "&H3FF0");
    saved.engine.read_option_controls();
    // The image is one byte 0x02 and there is no data block.
    ProjectFileContents contents{project_item_entries(saved.table),
                                 project_option_entries(saved.table), QByteArray("\x02"),
                                 std::nullopt};
    const ProjectFileReading reading = read_project_file(write_project_file(contents));
    QVERIFY(reading.ok());

    OptionFixture opened;
    opened.show_default_panel(6);
    const Entries list = project_entry_list(reading.record, 6);
    QCOMPARE(project_model(list), std::optional<QString>("QVX15W204S"));
    for (const ProjectControlSetting &s : project_control_settings(list, opened.table, 6)) {
        // The prescaler arrives as a list index; it is checked here and not applied through
        // controls.set.
        if (s.property == QLatin1String("ListIndex")) {
            QCOMPARE(s.value, QVariant(3.0)); // 16 is the fourth entry of the list
            continue;
        }
        opened.controls.set(s.control.name, s.control.index, s.property, s.value);
    }
    // The prescaler is set through the fixture helper instead, before the controls are read back
    // into the table.
    opened.set_prescaler("16");
    opened.engine.read_option_controls();
    // The reopened panel must give exactly the option lines that were saved.
    QCOMPARE(project_option_entries(opened.table), contents.option_values);
    // The address text comes back as written, "&H3FF0", not turned into a number.
    QCOMPARE(opened.controls.get("texAuto_Increase", 0, "Text"), QVariant("&H3FF0"));
}

// Runs the tests without a GUI; the moc include is needed because the Q_OBJECT class is declared
// in this .cpp file.
QTEST_GUILESS_MAIN(TestProjectFileEntries)
#include "test_project_file_entries.moc"
