/*
 * Holds the two ordered tables of main-window keys and maps a key's kind to the controls holding
 * its value. Entries leave omitted fields nullptr, so an entry without a fallback is only saved,
 * and the entry without a key name is only restored.
 */
#include "settings/main_setting_keys.h"

// The model and fill-byte keys name no control; fill_byte has no fallback, so it is written but
// never read back.
const std::array<MainSettingKey, 4> keys_before_range = {{
    {"DeviceProducts", SettingKind::model, nullptr, nullptr, "QVX32K84JK"},
    {"安全锁", SettingKind::security_lock, nullptr, nullptr, "2"},
    {"fillbyte", SettingKind::fill_byte},
    {"COM_port", SettingKind::port, "combCommPort", nullptr, ""},
}};

// The comb_WDT step has no key, so it is skipped when saving and only runs its empty-list check
// when restoring.
const std::array<MainSettingKey, 10> keys_after_range = {{
    {"BeepYesNo", SettingKind::beep, "optBeepYes", "optBeepNo", "True"},
    {"Dalay_ReDownLoad", SettingKind::list_position, "comDalay_ReDownLoad", nullptr, "4"},
    {nullptr, SettingKind::empty_list, "comb_WDT"},
    {"Write_OK_Count", SettingKind::text, "txtWrite_OK_Count", nullptr, "0"},
    {"pin_for_485", SettingKind::choice, "opt_485_pin", nullptr, "1"},
    {"pin_address_for_485", SettingKind::list_position, "comb_485_pin", nullptr, "0"},
    {"logic_of_control_485", SettingKind::choice, "opt_485_logic", nullptr, "1"},
    {"pin_External_WDT", SettingKind::choice, "opt_External_WDT", nullptr, "1"},
    {"pin_address_External_WDT", SettingKind::list_position, "comb_External_WDT", nullptr, "1"},
    // Saved but never restored: start-up selects "256" whatever was saved.
    {"WDT_Prescalar", SettingKind::list_position, "comWDT_Prescalar"},
}};

QList<QPair<QString, int>> setting_controls(const MainSettingKey &key)
{
    const auto named = [](const char *name, int index = -1) {
        return qMakePair(QString::fromLatin1(name), index);
    };
    switch (key.kind) {
    case SettingKind::model:
    case SettingKind::fill_byte: return {};
    case SettingKind::security_lock:
        // The list's order gives the weights when packing: Option0 is 4, Option1 is 2 and Option2
        // is 1, so a stored 5 means the first buttons of Option0 and Option2.
        return {named("Option0", 0), named("Option1", 0), named("Option2", 0)};
    case SettingKind::beep: return {named(key.control), named(key.second)};
    // Buttons 0 and 1 of the same control array, with button 0 read as the stored Boolean.
    case SettingKind::choice: return {named(key.control, 0), named(key.control, 1)};
    case SettingKind::port:
    case SettingKind::list_position:
    case SettingKind::text:
    case SettingKind::empty_list: return {named(key.control)};
    }
    // Reached only for a kind value outside the enumeration.
    return {};
}
