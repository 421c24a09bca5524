#include "options/option_rows.h"

// Plane 7: the items a project file saves besides the options, keyed by their project-file
// keys (the data-file keys keep their historical spelling, which stored files rely on).
const std::array<OptionRowData, 21> option_rows_common = {{
    {"MCU_Type", "txtDevice", "ComboBox", "", "Text", "", "111010", "", "", "", "", ""},
    {"File_Name", "Frame7", "Frame", "", "Caption", "File Buffer:", "111111", "", "", "", "", ""},
    {"File_Check_Sum", "txtFileCheckSum", "TextBox", "", "Text", "", "111111", "", "", "", "", ""},
    {"Dtat_File_Name", "frmDataFlash", "Frame", "", "Caption", "Data File:", "111111", "", "", "", "", ""},
    {"Dtat_File_CheckSum", "txtDataFileCheckSum", "TextBox", "", "Text", "", "111111", "", "", "", "", ""},
    {"Auto_Increase_Enable", "cheAuto_Increase", "CheckBox", "", "Value", "", "111010", "", "", "", "", ""},
    {"Auto_Increase_Address", "texAuto_Increase", "TextBox", "0", "Text", "", "111010", "", "", "", "", ""},
    {"Auto_Increase_Bytes", "texAuto_Increase", "TextBox", "1", "Text", "", "111010", "", "", "", "", ""},
    {"Auto_Increase_Next", "texAuto_Increase", "TextBox", "2", "Text", "", "111010", "", "", "", "", ""},
    {"Auto_Increase", "texAuto_Increase", "TextBox", "3", "Text", "", "111010", "", "", "", "", ""},
    {"Auto_Increase_HEX", "optAuto_Increase", "OptionButton", "0", "Value", "1", "111010", "", "", "", "", ""},
    {"Auto_Increase_BCD", "optAuto_Increase", "OptionButton", "1", "Value", "", "111010", "", "", "", "", ""},
    {"Auto_Increase_ASCII", "optAuto_Increase", "OptionButton", "2", "Value", "", "111010", "", "", "", "", ""},
    {"Data_Increase_Enable", "cheData_Auto_Increase", "CheckBox", "", "Value", "", "111010", "", "", "", "", ""},
    {"Data_Increase_Address", "texData_Auto_Increase", "TextBox", "0", "Text", "", "111010", "", "", "", "", ""},
    {"Data_Increase_Bytes", "texData_Auto_Increase", "TextBox", "1", "Text", "", "111010", "", "", "", "", ""},
    {"Data_Increase_Next", "texData_Auto_Increase", "TextBox", "2", "Text", "", "111010", "", "", "", "", ""},
    {"Data_Increase", "texData_Auto_Increase", "TextBox", "3", "Text", "", "111010", "", "", "", "", ""},
    {"Data_Increase_HEX", "optData_Auto_Increase", "OptionButton", "0", "Value", "1", "111010", "", "", "", "", ""},
    {"Data_Increase_BCD", "optData_Auto_Increase", "OptionButton", "1", "Value", "", "111010", "", "", "", "", ""},
    {"Data_Increase_ASCII", "optData_Auto_Increase", "OptionButton", "2", "Value", "", "111010", "", "", "", "", ""},
}};
