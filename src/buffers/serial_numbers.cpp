/*
 * Keeps one auto_increase record per buffer side in step with the serial-number page's controls,
 * the selected model and the settings store. read_side copies a side's box texts and numeral
 * system into its record, check_auto_increase_address tests the address against the model and is
 * the only step that sets the active flag, and write_auto_increase_value encodes next_value and
 * stores it at the address in that side's buffer. A tick of a side's check box runs read, check,
 * save, write and scroll in that order, while any edit of a side's inputs clears its flag.
 * increase_next_value advances the box text and reads both records again.
 */
#include "buffers/serial_numbers.h"
#include "buffers/file_buffers.h"
#include "buffers/serial_number_field.h"
#include "platform/prompter.h"
#include "platform/settings_store.h"
#include "platform/trim_blanks.h"
#include "platform/vb_number.h"

namespace {

// The settings keys of boxes (0) to (3), with their defaults.
struct BoxSetting {
    // Settings key of one box, as written under each side's section.
    const char *key;
    const char *default_text;
};
// Index equals the box number, in the same order as the page's boxes: address, bytes, next value,
// increment.
const BoxSetting box_settings[] = {
    {"address", "FFFF"}, {"Length", "8"}, {"next_value", "0000"}, {"Increase", "1"}};

// The constructor and every read give these names to the records.
const QString AP_record_name = QStringLiteral("AP_AUTO_INCREASE");
const QString data_record_name = QStringLiteral("Data_Auto_Increase");

// The record name, settings section and message title of one side.
struct Side {
    QString record_name;
    QString section;
    QString write_title;
};

// Built once on first call, so the returned reference stays valid; any side other than program
// gets the data names.
const Side &side_names(BufferSide side)
{
    static const Side program{AP_record_name, QStringLiteral("Auto_Increase"),
                              QStringLiteral("设置程序文件自动增量")};
    static const Side data{data_record_name, QStringLiteral("Data_Auto_Increase"),
                           QStringLiteral("设置数据文件自动增量")};
    return side == BufferSide::program ? program : data;
}

// Box numbers as the controls and box_settings index them.
constexpr int address_box = 0, bytes_box = 1, next_value_box = 2, increment_box = 3;

} // namespace

SerialNumbers::SerialNumbers(FileBuffers &buffers, const MCU_info &selected_MCU,
                             SerialNumberControls &controls, Prompter &prompter,
                             SettingsStore &settings)
    : buffers_(buffers),
      selected_MCU_(selected_MCU),
      controls_(controls),
      prompter_(prompter),
      settings_(settings)
{
    // Named from the start, so that every procedure finds a record's side before the first read.
    AP_auto_increase.name = AP_record_name;
    data_auto_increase.name = data_record_name;
}

file_buffer &SerialNumbers::buffer_of(const auto_increase &record)
{
    return record.is_program() ? buffers_.AP_file : buffers_.data_file;
}

void SerialNumbers::read_auto_increase_settings()
{
    read_side(AP_auto_increase);
    read_side(data_auto_increase);
}

void SerialNumbers::read_side(auto_increase &record)
{
    const BufferSide side = side_of(record);
    // The box is rewritten only when its text has lower-case letters, so an address already in
    // capitals leaves the box untouched.
    const QString address = controls_.serial_number_box(side, address_box);
    if (address != address.toUpper())
        controls_.set_serial_number_box(side, address_box, address.toUpper());
    record.name = side_names(side).record_name;
    record.address = auto_increase_address(address.toUpper());
    // The box text's numeric value, rounded into the record's integer field; bytes and increment
    // are read the same way.
    assign_rounded(val(controls_.serial_number_box(side, bytes_box)), record.bytes);
    record.next_value = trim_blanks(controls_.serial_number_box(side, next_value_box));
    assign_rounded(val(controls_.serial_number_box(side, increment_box)), record.increment);
    // With no numeral system chosen, the record keeps the format it had.
    const int option = chosen_option(side);
    if (option >= 0)
        record.format = qint16(option);
}

// The side's chosen numeral system; -1 when none is chosen.
int SerialNumbers::chosen_option(BufferSide side) const
{
    // Takes the highest chosen index; with only BCD (1) chosen the result is 1.
    int chosen = -1;
    for (int system = 0; system <= 2; ++system)
        if (controls_.numeral_system_chosen(side, system))
            chosen = system;
    return chosen;
}

bool SerialNumbers::check_auto_increase_address(auto_increase &record)
{
    // The data limit is the distance from ISP_start to ISP_end.
    const qint32 limit = record.is_program()
        ? program_serial_number_limit(selected_MCU_)
        : selected_MCU_.ISP_end - selected_MCU_.ISP_start; // the data buffer's last offset
    if (record.address > limit) {
        prompter_.inform(QStringLiteral("自动增量低位地址太大"));
        return true;
    }
    // The field of bytes bytes must fit between 0 and address: address 7 with 8 bytes gives 7+1-8
    // = 0 and passes, 9 bytes gives -1 and fails. Widening to 64 bits keeps the sum from
    // overflowing at the largest address.
    if (qint64(record.address) + 1 - record.bytes < 0) {
        prompter_.inform(QStringLiteral("自动增量低位地址太小或字节数太长"));
        return true;
    }
    // Both failures leave active as the caller left it.
    record.active = true;
    return false;
}

bool SerialNumbers::write_auto_increase_value(const auto_increase &record)
{
    const SerialNumberField field =
        serial_number_field(record.next_value, record.bytes, record.format);
    // A refusal is shown under the side's own title and the buffer stays unchanged.
    if (!field.refusal.isEmpty()) {
        prompter_.inform(field.refusal, side_names(side_of(record)).write_title);
        return false;
    }
    store_serial_number_field(buffer_of(record).buffer, record.address, field.bytes);
    return true;
}

void SerialNumbers::increase_next_value(auto_increase &record)
{
    if (!record.active)
        return;
    const BufferSide side = side_of(record);
    // The digit count depends on the byte count and the numeral system now chosen.
    const int digits = next_value_digits(record.bytes, chosen_option(side));
    controls_.set_serial_number_box(
        side, next_value_box,
        increased_next_value(controls_.serial_number_box(side, next_value_box),
                             controls_.serial_number_box(side, increment_box), digits));
    record.active = false; // an edit of the box, also when the text came out the same
    // Reading again brings record.next_value in line with the new box text.
    read_auto_increase_settings();
}

void SerialNumbers::show_auto_increase_address(const auto_increase &record)
{
    // Address 0x0100 with buffer_start 0 gives 256/16 - 3 = 13, so the field's row 16 is the
    // fourth row from the top.
    const qint64 row = (qint64(record.address) - buffer_of(record).buffer_start) / 16 - 3;
    if (hooks.scroll_view_to_row)
        hooks.scroll_view_to_row(record.is_program() ? 0 : 1, qint32(row));
}

void SerialNumbers::load_auto_increase_settings()
{
    for (const BufferSide side : {BufferSide::program, BufferSide::data}) {
        const QString &section = side_names(side).section;
        for (int box = 0; box <= 3; ++box) {
            const BoxSetting &setting = box_settings[box];
            controls_.set_serial_number_box(
                side, box,
                settings_.GetSetting(section, QString::fromLatin1(setting.key),
                                     QString::fromLatin1(setting.default_text)));
        }
        // The default "1" chooses BCD; a stored value outside 0 to 2 chooses HEX (0).
        qint16 option = 0;
        assign_rounded(val(settings_.GetSetting(section, QStringLiteral("numeral_system"),
                                                QStringLiteral("1"))),
                       option);
        controls_.choose_numeral_system(side, option >= 0 && option <= 2 ? option : 0);
    }
}

void SerialNumbers::save_auto_increase_settings()
{
    // The batch lasts for the whole loop, so both sides go to the store in one write.
    const SettingsBatch one_write(settings_);
    for (const BufferSide side : {BufferSide::program, BufferSide::data}) {
        const QString &section = side_names(side).section;
        for (int box = 0; box <= 3; ++box)
            settings_.SaveSetting(section, QString::fromLatin1(box_settings[box].key),
                                  controls_.serial_number_box(side, box));
        const int option = chosen_option(side);
        // With no system chosen, the stored numeral system stays as it was.
        if (option >= 0)
            settings_.SaveSetting(section, QStringLiteral("numeral_system"),
                                  QString::number(option));
    }
}

void SerialNumbers::cheAuto_Increase_Click()
{
    check_box_click(AP_auto_increase);
}

void SerialNumbers::cheData_Auto_Increase_Click()
{
    check_box_click(data_auto_increase);
}

bool SerialNumbers::ticked(const auto_increase &record) const
{
    return controls_.serial_numbers_ticked(side_of(record));
}

void SerialNumbers::check_box_click(auto_increase &record)
{
    const BufferSide side = side_of(record);
    // Cleared: the inputs are free again and the side waits for a new check.
    if (!ticked(record)) {
        controls_.enable_serial_number_inputs(side, true);
        record.active = false;
        return;
    }
    controls_.enable_serial_number_inputs(side, false);
    read_auto_increase_settings();
    // Cleared before the check, so a failed check leaves the side inactive.
    record.active = false;
    if (check_auto_increase_address(record))
        return; // the box stays ticked and the inputs locked until it is cleared
    // Settings are saved and the field written only after the address passes.
    save_auto_increase_settings();
    write_auto_increase_value(record);
    if (hooks.set_buffer_scroll)
        hooks.set_buffer_scroll(buffer_of(record), record);
    show_auto_increase_address(record);
}

// Any option button of the program side, whatever Index is.
void SerialNumbers::optAuto_Increase_Click(qint16)
{
    AP_auto_increase.active = false;
}

void SerialNumbers::texAuto_Increase_Change(qint16)
{
    AP_auto_increase.active = false;
}

// Only the data side's flag is cleared; the program side keeps its flag.
void SerialNumbers::texData_Auto_Increase_Change(qint16)
{
    data_auto_increase.active = false;
}
