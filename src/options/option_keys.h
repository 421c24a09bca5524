#pragma once
#include <array>

// The 28 option keys in their fixed order: the order of option_state and chip_option_state
// and the order in which a project file stores the options.
constexpr int option_key_count = 28;
constexpr std::array<const char *, option_key_count> option_keys = {
    "Double_speed_YES",     "Double_speed_NO",      "Interior_Oscillate",
    "Exterior_Oscillate",   "Half_Gain_YES",        "Half_Gain_NO",
    "Disregard_P10_P11",    "P10_P11_00_Download",  "AUX_RAM_Enable_NO",
    "AUX_RAM_Enable_YES",   "Reset_Close_WDT_NO",   "Reset_Close_WDT_YES",
    "Clear_EEPROM_00H",     "Clear_EEPROM_FFH",     "Clear_EEPROM_Spite",
    "Clear_Unused_AP_YES",  "Clear_Unused_AP_NO",   "Unchangeable_WDT_YES",
    "Unchangeable_WDT_NO",  "Power_On_Run_WDT_YES", "Power_On_Run_WDT_NO",
    "Idle_Run_WDT_YES",     "Idle_Run_WDT_NO",      "LowU_Unwrite_YES",
    "LowU_Unwrite_NO",      "LowU_Reset_YES",       "LowU_Reset_NO",
    "WDT_Prescalar",
};
