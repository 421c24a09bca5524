/*
 * convert_old_project_entries picks the option table by family and then appends the 12 shared rows
 * followed by that table's 14 rows. Each row's older label is looked up in the header with
 * old_project_value. The result therefore follows the table's row order, whatever order the file's
 * lines came in. A label that the file lacks gives an empty value instead of a dropped row, so the
 * result always has 26 entries.
 */
#include "settings/old_project_format.h"

#include <array>

namespace {

// One table row: the current key that is written out and the older label its value is read from.
struct OldProjectRow {
    const char *key;
    const char *old_label;
};

// Row 0 (VER) has no older label of its own.
const std::array<OldProjectRow, 12> rows_of_all_families = {{
    {"VER", ""},
    {"MCU_Type", "MCU type"},
    {"File_Name", "file name"},
    {"AP_File_CheckSum", "File Check Sum(HEX)"},
    {"Auto_Increase_Enable", "Auto_Increase_Check"},
    {"Auto_Increase_Address", "Auto_Increase_Address"},
    {"Auto_Increase_Bytes", "Auto_Increase_Bytes"},
    {"Auto_Increase_Next", "Auto_Increase_Next"},
    {"Auto_Increase", "Auto_Increase"},
    {"Auto_Increase_HEX", "Auto_Increase_HEX"},
    {"Auto_Increase_BCD", "Auto_Increase_BCD"},
    {"Auto_Increase_ASCII", "Auto_Increase_ASCII"},
}};

// Rows 12 to 25.
const std::array<OldProjectRow, 14> option_rows_family2 = {{
    {"Double_speed_YES", "Option0(0)"},
    {"Double_speed_NO", "Option0(1)"},
    {"Half_Gain_YES", "Option1(0)"},
    {"Half_Gain_NO", "Option1(1)"},
    {"Disregard_P10_P11", "Option2(1)"},
    {"P10_P11_00_Download", "Option2(0)"},
    {"AUX_RAM_Enable_NO", "AUX_RAM(0)"},
    {"AUX_RAM_Enable_YES", "AUX_RAM(1)"},
    {"Reset_Close_WDT_NO", "RST_CLOSE_WDT(0)"},
    {"Reset_Close_WDT_YES", "RST_CLOSE_WDT(1)"},
    {"Clear_EEPROM_FFH", "OptionEraseData(0)"},
    {"Clear_EEPROM_Spite", "OptionEraseData(1)"},
    {"WDT_Prescalar", "WDT_Prescalar"},
    {"buffer_check_sum", "buffer_check_sum"},
}};

// The P10_P11 and Clear_EEPROM_Spite keys reuse family 2's names but read other labels. In both
// tables the Disregard row reads button (1) before the row that reads button (0).
const std::array<OldProjectRow, 14> option_rows_other_families = {{
    {"Interior_Oscillate", "Option0(0)"},
    {"Exterior_Oscillate", "Option0(1)"},
    {"Disregard_P10_P11", "Option1(1)"},
    {"P10_P11_00_Download", "Option1(0)"},
    {"Clear_EEPROM_00H", "Option2(0)"},
    {"Clear_EEPROM_Spite", "Option2(1)"},
    {"Unchangeable_WDT_YES", "Option8(0)"},
    {"Unchangeable_WDT_NO", "Option8(1)"},
    {"Power_On_Run_WDT_YES", "Option9(0)"},
    {"Power_On_Run_WDT_NO", "Option9(1)"},
    {"Idle_Run_WDT_YES", "Option10(0)"},
    {"Idle_Run_WDT_NO", "Option10(1)"},
    {"WDT_Prescalar", "WDT_Prescalar"},
    {"buffer_check_sum", "buffer_check_sum"},
}};

void append_rows(QVector<ProjectEntry> &entries, const QVector<ProjectEntry> &header,
                 const OldProjectRow *rows, int count)
{
    // Rows are appended in table order, so position n of the result is row n of the table.
    for (int row = 0; row < count; ++row)
        entries.append({QString::fromUtf8(rows[row].key),
                        old_project_value(header, QString::fromUtf8(rows[row].old_label))});
}

} // namespace

QString old_project_value(const QVector<ProjectEntry> &header, const QString &label)
{
    // Searches from the end so that the last line with the label wins; with n header lines the 26
    // lookups cost up to 26n comparisons.
    for (auto entry = header.crbegin(); entry != header.crend(); ++entry)
        if (entry->key == label)
            return entry->value;
    return QString();
}

QString old_project_model(const QVector<ProjectEntry> &header)
{
    // Row 1 of the shared rows holds the "MCU type" label.
    return old_project_value(header, QString::fromUtf8(rows_of_all_families[1].old_label));
}

QVector<ProjectEntry> convert_old_project_entries(const QVector<ProjectEntry> &header,
                                                  int family)
{
    // Any family other than 2, including one no table names, gets the second table.
    const auto &option_rows = family == 2 ? option_rows_family2 : option_rows_other_families;
    QVector<ProjectEntry> entries;
    // The shared rows come first, so positions 0 to 11 are the same whatever the family.
    append_rows(entries, header, rows_of_all_families.data(), int(rows_of_all_families.size()));
    append_rows(entries, header, option_rows.data(), int(option_rows.size()));
    return entries;
}
