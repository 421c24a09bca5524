#include "buffers/serial_numbers.h"
#include "buffers/file_buffers.h"
#include "buffers/serial_number_field.h"
#include "platform/control_access.h"
#include "platform/prompter.h"
#include "platform/settings_store.h"
#include "platform/trim_blanks.h"
#include "platform/vb_number.h"
#include "records/mcu_family.h"

namespace {

using control_property::Text;
using control_property::Value;
using control_property::Enabled;

// The settings keys of boxes (0) to (3), with their defaults.
struct BoxSetting {
    const char *key;
    const char *default_text;
};
const BoxSetting box_settings[] = {
    {"address", "FFFF"}, {"Length", "8"}, {"next_value", "0000"}, {"Increase", "1"}};

const QString AP_record_name = QStringLiteral("AP_AUTO_INCREASE");
const QString data_record_name = QStringLiteral("Data_Auto_Increase");

} // namespace

// The controls, section and names of one side.
struct SerialNumbers::Side {
    QString record_name;
    QString check_box;
    QString boxes;   // text boxes (0) address, (1) bytes, (2) next value, (3) increment
    QString options; // option buttons (0) HEX, (1) BCD, (2) ASCII
    QString section;
    QString write_title;
};

const SerialNumbers::Side &SerialNumbers::side_of(const auto_increase &record)
{
    static const Side program{AP_record_name,
                              QStringLiteral("cheAuto_Increase"),
                              QStringLiteral("texAuto_Increase"),
                              QStringLiteral("optAuto_Increase"),
                              QStringLiteral("Auto_Increase"),
                              QStringLiteral("设置程序文件自动增量")};
    static const Side data{data_record_name,
                           QStringLiteral("cheData_Auto_Increase"),
                           QStringLiteral("texData_Auto_Increase"),
                           QStringLiteral("optData_Auto_Increase"),
                           QStringLiteral("Data_Auto_Increase"),
                           QStringLiteral("设置数据文件自动增量")};
    return record.is_program() ? program : data;
}

SerialNumbers::SerialNumbers(FileBuffers &buffers, const MCU_info &selected_MCU,
                             ControlAccess &controls, Prompter &prompter, SettingsStore &settings)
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
    read_side(side_of(AP_auto_increase), AP_auto_increase);
    read_side(side_of(data_auto_increase), data_auto_increase);
}

void SerialNumbers::read_side(const Side &side, auto_increase &record)
{
    const QString address_box = controls_.get(side.boxes, 0, Text).toString();
    if (address_box != address_box.toUpper())
        controls_.set(side.boxes, 0, Text, address_box.toUpper());
    record.name = side.record_name;
    record.address = auto_increase_address(address_box.toUpper());
    assign_rounded(val(controls_.get(side.boxes, 1, Text).toString()), record.bytes);
    record.next_value = trim_blanks(controls_.get(side.boxes, 2, Text).toString());
    assign_rounded(val(controls_.get(side.boxes, 3, Text).toString()), record.increment);
    const int option = chosen_option(side);
    if (option >= 0)
        record.format = qint16(option);
}

// The index of the side's chosen option button; -1 when none is chosen.
int SerialNumbers::chosen_option(const Side &side) const
{
    int chosen = -1;
    for (int index = 0; index <= 2; ++index)
        if (controls_.get(side.options, index, Value).toBool())
            chosen = index;
    return chosen;
}

bool SerialNumbers::check_auto_increase_address(auto_increase &record)
{
    const qint32 limit = record.is_program()
        ? (program_reaches_past_AP(selected_MCU_.family) ? selected_MCU_.ISP_end
                                                         : selected_MCU_.AP_end)
        : selected_MCU_.ISP_end - selected_MCU_.ISP_start; // the data buffer's last offset
    if (record.address > limit) {
        prompter_.inform(QStringLiteral("自动增量低位地址太大"));
        return true;
    }
    if (qint64(record.address) + 1 - record.bytes < 0) {
        prompter_.inform(QStringLiteral("自动增量低位地址太小或字节数太长"));
        return true;
    }
    record.active = true;
    return false;
}

bool SerialNumbers::write_auto_increase_value(const auto_increase &record)
{
    const SerialNumberField field =
        serial_number_field(record.next_value, record.bytes, record.format);
    if (!field.refusal.isEmpty()) {
        prompter_.inform(field.refusal, side_of(record).write_title);
        return false;
    }
    store_serial_number_field(buffer_of(record).buffer, record.address, field.bytes);
    return true;
}

void SerialNumbers::increase_next_value(auto_increase &record)
{
    if (!record.active)
        return;
    const Side &side = side_of(record);
    const int digits = next_value_digits(record.bytes, chosen_option(side));
    controls_.set(side.boxes, 2, Text,
                  increased_next_value(controls_.get(side.boxes, 2, Text).toString(),
                                       controls_.get(side.boxes, 3, Text).toString(), digits));
    record.active = false; // an edit of the box, also when the text came out the same
    read_auto_increase_settings();
}

void SerialNumbers::show_auto_increase_address(const auto_increase &record)
{
    const qint64 row = (qint64(record.address) - buffer_of(record).buffer_start) / 16 - 3;
    if (hooks.scroll_view_to_row)
        hooks.scroll_view_to_row(record.is_program() ? 0 : 1, qint32(row));
}

void SerialNumbers::load_auto_increase_settings()
{
    for (const auto_increase *record : {&AP_auto_increase, &data_auto_increase}) {
        const Side &side = side_of(*record);
        for (int index = 0; index <= 3; ++index) {
            const BoxSetting &setting = box_settings[index];
            controls_.set(side.boxes, index, Text,
                          settings_.GetSetting(side.section, QString::fromLatin1(setting.key),
                                               QString::fromLatin1(setting.default_text)));
        }
        qint16 option = 0;
        assign_rounded(val(settings_.GetSetting(side.section, QStringLiteral("numeral_system"),
                                                QStringLiteral("1"))),
                       option);
        controls_.set(side.options, option >= 0 && option <= 2 ? option : 0, Value, true);
    }
}

void SerialNumbers::save_auto_increase_settings()
{
    const SettingsBatch one_write(settings_);
    for (const auto_increase *record : {&AP_auto_increase, &data_auto_increase}) {
        const Side &side = side_of(*record);
        for (int index = 0; index <= 3; ++index)
            settings_.SaveSetting(side.section, QString::fromLatin1(box_settings[index].key),
                                  controls_.get(side.boxes, index, Text).toString());
        const int option = chosen_option(side);
        if (option >= 0)
            settings_.SaveSetting(side.section, QStringLiteral("numeral_system"),
                                  QString::number(option));
    }
}

void SerialNumbers::cheAuto_Increase_Click()
{
    check_box_click(side_of(AP_auto_increase), AP_auto_increase);
}

void SerialNumbers::cheData_Auto_Increase_Click()
{
    check_box_click(side_of(data_auto_increase), data_auto_increase);
}

void SerialNumbers::check_box_click(const Side &side, auto_increase &record)
{
    if (controls_.get(side.check_box, -1, Value).toInt() == 0) {
        enable_inputs(side, true);
        record.active = false;
        return;
    }
    enable_inputs(side, false);
    read_auto_increase_settings();
    record.active = false;
    if (check_auto_increase_address(record))
        return; // the box stays ticked and the inputs locked until it is cleared
    save_auto_increase_settings();
    write_auto_increase_value(record);
    if (hooks.set_buffer_scroll)
        hooks.set_buffer_scroll(buffer_of(record), record);
    show_auto_increase_address(record);
}

void SerialNumbers::enable_inputs(const Side &side, bool enabled)
{
    for (int index = 0; index <= 3; ++index)
        controls_.set(side.boxes, index, Enabled, enabled);
    for (int index = 0; index <= 2; ++index)
        controls_.set(side.options, index, Enabled, enabled);
}

void SerialNumbers::optAuto_Increase_Click(qint16)
{
    AP_auto_increase.active = false;
}

void SerialNumbers::texAuto_Increase_Change(qint16)
{
    AP_auto_increase.active = false;
}

void SerialNumbers::texData_Auto_Increase_Change(qint16)
{
    data_auto_increase.active = false;
}
