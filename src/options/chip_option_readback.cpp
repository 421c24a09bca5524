/*
 * Writes into the option table which options a chip's reported bytes select, and reads back the
 * texts of the marked rows. mark_rows clears the table's option values first. It then compares the
 * coded bit in the chip's byte for each row whose option code parses, and sets that row's current
 * value to "1" or "0"; rows without a valid code are skipped. Family 4 also marks the prescaler
 * row and gives it a readback text that ends with the chip's prescaler.
 */
#include "options/chip_option_readback.h"
#include "options/option_code.h"
#include "options/option_layout.h"
#include "options/option_table.h"
#include "platform/trim_blanks.h"
#include "platform/vb_number.h"

namespace {

constexpr int family2_plane = 2;
constexpr int family4_plane = 4;

} // namespace

ChipOptionReadback::ChipOptionReadback(OptionTable &table, const MCU_status &chip_status)
    : table_(table), chip_status_(chip_status)
{
}

void ChipOptionReadback::mark_rows(int plane, int row_count)
{
    table_.clear_option_values();
    for (int row = 0; row < row_count; ++row) {
        const std::optional<option_code> code = option_code::parse(table_.cell(OptionColumn::code, row, plane));
        if (!code)
            continue;
        const bool selected = code->selected_by(chip_status_.ChipOptionBytes[code->byte]);
        table_.set_cell(OptionColumn::current_value, row, plane, selected ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

void ChipOptionReadback::mark_chip_options_family2()
{
    mark_rows(family2_plane, option_layout(2).row_count);
}

void ChipOptionReadback::mark_chip_options_family4()
{
    const int row_count = option_layout(4).row_count;
    mark_rows(family4_plane, row_count);

    // The prescaler is 2 shifted left by bits 2..0 of byte 3, so field 0 gives 2 and field 7 gives
    // 256.
    const int prescaler = 2 << (chip_status_.ChipOptionBytes[3] & 7);
    const int prescaler_row =
        table_.find_row(family4_plane, QStringLiteral("WDT_Prescalar"), 0, row_count - 1);
    if (prescaler_row < 0)
        return;
    table_.set_cell(OptionColumn::current_value, prescaler_row, family4_plane, QStringLiteral("1"));
    const int power_on_row =
        table_.find_row(family4_plane, QStringLiteral("Power_On_Run_WDT_YES"), 0, row_count - 1);
    // Whether the watchdog runs from power-on is read from the mark just written for that row. A
    // missing row counts as not started, which selects the "未启用" text.
    const bool started_at_power_on =
        power_on_row >= 0 && val(table_.cell(OptionColumn::current_value, power_on_row, family4_plane)) > 0;
    const QString text = started_at_power_on
        ? QStringLiteral("冷启动后内部看门狗预分频数:") + QString(12, QLatin1Char(' '))
        : QStringLiteral("冷启动后内部看门狗预分频数(未启用):") + QString(5, QLatin1Char(' '));
    table_.set_cell(OptionColumn::readback, prescaler_row, family4_plane, text + QString::number(prescaler));
}

QStringList ChipOptionReadback::marked_readback_texts(int plane, int first_row,
                                                      int last_row) const
{
    QStringList lines;
    for (int row = first_row; row <= last_row; ++row)
        if (val(table_.cell(OptionColumn::current_value, row, plane)) > 0)
            lines << trim_blanks(table_.cell(OptionColumn::readback, row, plane));
    return lines;
}
