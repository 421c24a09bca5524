/*
 * Computes the option bytes from a per-family template and the panel's chosen rows, and decodes
 * bytes back into one state per key. OptionBytes has three columns: 0 holds the values, 1 the AND
 * masks and 2 the OR masks. init_option_bytes fills all three with 255, applies the family's
 * template rows, then sets each value to (start OR or_mask) AND and_mask. Each chosen row's option
 * code then sets or clears one bit, and families 3, 4 and 6 write the prescaler field.
 */
#include "options/option_byte_engine.h"
#include "options/option_code.h"
#include "options/option_layout.h"
#include "options/option_table.h"
#include "records/mcu_family.h"

#include <QVector>

namespace {

// A template row that differs from the default start 255, AND 255, OR 255.
struct TemplateRow {
    int row;
    qint16 start;
    qint16 and_mask;
    qint16 or_mask;
};

// The template of a family's option bytes; family 1 uses family 0's. Null for family 5,
// which has no option handling.
const QVector<TemplateRow> *option_byte_template(int family)
{
    // Every start is 255, so only the AND masks change a start value. Family 2's row 1 becomes
    // (255 | 0x20) & 0xFD = 0xFD and family 4's row 8 becomes 0xF7; every other row stays 255.
    static const QVector<TemplateRow> family0 = {{16, 255, 255, 0xFC}};
    static const QVector<TemplateRow> family2 = {{1, 255, 0xFD, 0x20}, {16, 255, 255, 0xFC}};
    static const QVector<TemplateRow> family4 = {
        {2, 255, 255, 0xFD}, {3, 255, 255, 0x50}, {8, 255, 0xF7, 0xF0}};
    static const QVector<TemplateRow> family6 = {
        {0, 255, 255, 0x3F}, {3, 255, 255, 0xBD}, {4, 255, 255, 0x50}, {8, 255, 255, 0xF0}};
    switch (family) {
    case 0:
    case 1: return &family0;
    case 2: return &family2;
    case 3:
    case 4: return &family4;
    case 6: return &family6;
    default: return nullptr;
    }
}

// The option byte whose bits 2..0 hold the watchdog prescaler; -1 for families without one.
int prescaler_byte(int family)
{
    switch (family) {
    case 3:
    case 4: return 3;
    case 6: return 4;
    default: return -1;
    }
}

} // namespace

OptionByteEngine::OptionByteEngine(OptionTable &table, const MCU_info &selected_MCU,
                                   const MCU_status &chip_status)
    : table_(table), selected_MCU_(selected_MCU), chip_status_(chip_status)
{
}

void OptionByteEngine::init_option_bytes(int family)
{
    const QVector<TemplateRow> *rows = option_byte_template(family);
    if (!rows)
        return;
    for (int column = 0; column < 3; ++column)
        OptionBytes[column].fill(255);
    for (const TemplateRow &t : *rows) {
        OptionBytes[0][t.row] = t.start;
        OptionBytes[1][t.row] = t.and_mask;
        OptionBytes[2][t.row] = t.or_mask;
    }
    for (int r = 0; r < option_byte_count; ++r)
        OptionBytes[0][r] = qint16((OptionBytes[0][r] | OptionBytes[2][r]) & OptionBytes[1][r]);
}

OptionChoices OptionByteEngine::read_option_controls()
{
    const OptionChoices choices = table_.read_option_choices();
    table_.store_option_choices(choices);
    return choices;
}

void OptionByteEngine::calculate_option_bytes()
{
    calculate_option_bytes(read_option_controls());
}

void OptionByteEngine::calculate_option_bytes(const OptionChoices &choices)
{
    const int family = selected_MCU_.family;
    if (!option_byte_template(family))
        return; // family 5: the bytes and states keep what they held
    const OptionLayout layout = option_layout(family);
    init_option_bytes(family);
    // Rows beyond the shorter of the layout and the choices are ignored. A choice that could not
    // be read counts as not chosen.
    for (int row = 0; row < layout.row_count && row < choices.chosen.size(); ++row) {
        if (choices.chosen[row] != true)
            continue;
        const std::optional<option_code> code =
            option_code::parse(table_.cell(OptionColumn::code, row, layout.plane));
        if (code)
            OptionBytes[0][code->byte] = code->applied_to(OptionBytes[0][code->byte]);
    }
    const int byte = prescaler_byte(family);
    if (byte >= 0 && choices.prescaler_position) {
        const int position = *choices.prescaler_position;
        // Bits 7..3 are kept and the list position goes into bits 2..0. For example, byte 0xFD
        // with position 3 gives (0xFD & 0xF8) | 3 = 0xFB.
        const int field = position < 0 ? 7 : position; // a text outside the list counts as 256
        OptionBytes[0][byte] = qint16((OptionBytes[0][byte] & 0xF8) | field);
    }
    decode_option_bytes();
}

void OptionByteEngine::decode_option_bytes()
{
    for (int i = 0; i < option_key_count; ++i)
        option_state[i] = get_option_state(QString::fromLatin1(option_keys[i]));
}

void OptionByteEngine::decode_chip_option_bytes()
{
    // This reset replaces any computed column-0 values with template starts. The chip states
    // depend only on chip_status_'s bytes.
    if (has_options(selected_MCU_.family))
        init_option_bytes(selected_MCU_.family); // no template for family 5
    for (int i = 0; i < option_key_count; ++i)
        chip_option_state[i] = get_chip_option_state(QString::fromLatin1(option_keys[i]));
}

QString OptionByteEngine::get_option_state(const QString &key) const
{
    return decoded_state(key, OptionBytes[0].data());
}

QString OptionByteEngine::get_chip_option_state(const QString &key) const
{
    return decoded_state(key, chip_status_.ChipOptionBytes.data());
}

QString OptionByteEngine::decoded_state(const QString &key, const qint16 *bytes) const
{
    // The key is looked up in the selected family's plane. A key without a row, or a row whose
    // code does not parse, gives an empty state.
    const OptionLayout layout = option_layout(selected_MCU_.family);
    const int row = table_.find_row(layout.plane, key, 0, layout.row_count - 1);
    if (row < 0)
        return QString();
    const std::optional<option_code> code =
        option_code::parse(table_.cell(OptionColumn::code, row, layout.plane));
    if (!code)
        return QString();
    return code->selected_by(bytes[code->byte]) ? QStringLiteral("1") : QStringLiteral("0");
}
