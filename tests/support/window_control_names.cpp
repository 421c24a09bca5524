/*
 * Builds the object names of the main window's controls as one list in creation order. The main
 * pages' names come from one fixed initializer. debug_page_names() is appended after them, and it
 * builds its own list from a fixed head, three names for each of 25 numbered rows, and a fixed
 * tail. The result is a namespace-scope constant filled by dynamic initialization before main.
 * Every test function can read it, but a static initializer in another file is not assured of
 * seeing it filled.
 */
#include "support/window_control_names.h"

namespace {

// The serial debugging assistant's page, built last.
QStringList debug_page_names()
{
    // The controls this page creates before its send rows: 15 names.
    QStringList names = {
        "frmReceive", "texReceive", "picReceive", "optReceiveHex_1", "optReceiveHex_0",
        "comDebugClear_0", "che_disable_Debug_SFR_232", "ImgSplitter", "picSplitter", "Frame24",
        "Picture6", "Label18", "Label13", "Label10", "Frame19"};
    // Rows 0 to 24 go in row by row, not array by array. Row 0 gives comSpreadSendCom_0,
    // texSpreadSend_0 and cheSpreadHex_0 before row 1 gives any name. The loop adds 75 names, and
    // each suffix is the row index.
    for (int row = 0; row < 25; ++row)
        names << QStringLiteral("comSpreadSendCom_%1").arg(row)
              << QStringLiteral("texSpreadSend_%1").arg(row)
              << QStringLiteral("cheSpreadHex_%1").arg(row);
    // The controls created after the rows: 37 names appended behind the 75 row names. That makes
    // 127 in all for the page.
    names << QStringList{
        "Picture8", "comSpreadAutoSend", "texSpreadSendCycle", "Label22", "Label23", "frmSend",
        "texSend", "picSend", "optHexSend_1", "optHexSend_0", "comClearSend", "comDebugSend",
        "comAutoSend", "texSendCycle", "Label19", "Label21", "frmOpenCloseCOM",
        "picOpenCloseCOM", "che_AutoOpenPort", "comOpenCOM_0", "imgOpen_0", "labReceiveCount",
        "labSendCount", "comClearCount", "frmCOM_Setings", "Picture10", "com_Debug_COM",
        "com_Debug_Baud", "com_Debug_ParityCheck", "com_Debug_DataBits", "com_Debug_StopBits",
        "labDebugCOM", "labDebugBaud", "labDebugParity", "labDebugDataBits", "labDebugStopBits",
        "comDebugHelp_0"};
    // Returned whole so the caller can append it after the main pages' names, which keeps this
    // page at the end of the creation order.
    return names;
}

} // namespace

// In the order the window creates them.
const QStringList window_control_names = QStringList{
    "Frame1", "Label2_3", "txtDevice", "Command3", "Label3_0", "txtISP_reange_0", "Label1_5",
    "txtISP_reange_1", "Frame5", "Label2_0", "txtAP_FileStart", "LabFileCheckSum",
    "txtFileCheckSum", "cheClearAP_Buffer", "comLoadFile", "txtDataFileStart",
    "txtDataFileCheckSum", "cheClearDataBuffer", "comLoadDataFile", "Frame3", "LabCOM",
    "combCommPort", "imgOpen_sys", "LabMaxBaud_0", "cobBaudMax", "LabMaxBaud_1", "Frame2",
    "Picture2_0", "LabOption_0", "Option0_0", "Option0_1", "Picture2_1", "LabOption_1", "Option1_0",
    "Option1_1", "Picture2_2", "LabOption_2", "Option2_0", "Option2_1", "Option2_2", "Picture2_3",
    "LabOption_3", "Option3_0", "Option3_1", "Option3_2", "Picture2_4", "LabOption_4", "Option4_0",
    "Option4_1", "Picture2_5", "LabOption_5", "Option5_0", "Option5_1", "Option5_2", "Picture2_6",
    "LabOption_6", "Option6_0", "Option6_1", "Picture2_7", "LabOption_7", "Option7_0", "Option7_1",
    "Label7", "LabOptionC_0", "LabOptionC_1", "Frame6", "comDownload_0", "comStop_Download",
    "comDownload_1", "cekReloadFile", "cekReloadFileWhileFileChange", "labKbyte", "ProgressBar1",
    "textMsg", "labWrite_OK_Count", "txtWrite_OK_Count", "comClear_OK_Count", "LabUpdataVersion",
    "TabStrip2", "fraDebug", "fra_Batch_quantity",
    "Label17", "Label16", "labBatchFileName", "texBatchFileName", "comSaveBatchFile",
    "comOpenBatchFile", "Command1", "comLockOptions", "comUnlockOptions",
    "frmDataFlash", "txtDataFlash1", "tetDataFlash2",
    "txtBufferAddress_2", "txtBufferAddress_3", "vscFile_1", "TabStrip1", "Picture1", "Frame8",
    "Frame18", "Frame4", "LabLock_0", "LabLock_1", "LabLock_2", "LabLock_3", "LabLock_4",
    "LabLock_5", "LabLock_6", "LabLock_7", "LabLock_8", "LabLock_9", "LabLock_10", "LabLock_11",
    "LabLock_12", "LabLock_13", "LabLock_15", "LabLock_16", "comReadChipLock", "Label8",
    "txt_download_max", "comTJXZ", "com_TJXZ_help", "labTJXZ_0", "labTJXZ_1", "labTJXZ_2",
    "labTJXZ_3", "labTJXZ_4", "labTJXZ_5", "labTJXZ_6", "labTJXZ_7", "labTJXZ_8", "labTJXZ_9",
    "labTJXZ_10", "fraAuto_Increase",
    "labAuto_Increase_Note_0", "labAuto_Increase_Note_1", "frmAP_FileIncrease", "cheAuto_Increase",
    "labAuto_Increase_0", "texAuto_Increase_0", "labAuto_Increase_1", "texAuto_Increase_1",
    "labAuto_Increase_2", "texAuto_Increase_2", "labAuto_Increase_3", "texAuto_Increase_3",
    "labAuto_Increase_Format", "optAuto_Increase_0", "optAuto_Increase_1", "optAuto_Increase_2",
    "frmDtat_FileIncrease", "cheData_Auto_Increase", "labData_Auto_Increase_0",
    "texData_Auto_Increase_0", "labData_Auto_Increase_1", "texData_Auto_Increase_1",
    "labData_Auto_Increase_2", "texData_Auto_Increase_2", "labData_Auto_Increase_3",
    "texData_Auto_Increase_3", "labData_Auto_Increase_Format", "optData_Auto_Increase_0",
    "optData_Auto_Increase_1", "optData_Auto_Increase_2", "Frame11", "txt_DEMO_UserCode", "Frame9",
    "labStart_Address", "txt_Start_Address", "lab_length", "txt_length", "comStoreFile",
    "fraAboutHardWare", "txtAboutHardWare", "Frame10", "labSoftICE_0", "labSoftICE_1", "comDownSoft_ICE",
    "Frame12", "Picture2_8", "LabOption_8", "Option8_0", "Option8_1",
    "Picture2_9", "LabOption_9", "Option9_0", "Option9_1", "Picture2_10", "LabOption_10",
    "Option10_0", "Option10_1", "Picture2_11", "LabOption_11", "Option11_0", "Option11_1",
    "Picture2_12", "LabOption_12", "Option12_0", "Option12_1", "Option12_2", "Picture2_13",
    "LabOption_13", "Option13_0", "Option13_1", "Label20", "comWDT_Prescalar", "Frame16",
    "Label2_25", "picBeep", "optBeepYes", "optBeepNo", "Label6", "comDalay_ReDownLoad", "Frame23",
    "Picture4", "Lab_485_pin", "opt_485_pin_0", "opt_485_pin_1", "comb_485_pin", "Picture7",
    "opt_485_logic_0", "opt_485_logic_1", "Lab__485_logic", "Frame20", "comb_External_WDT",
    "opt_External_WDT_0", "opt_External_WDT_1", "Label9", "Frame15", "opt_erase_data",
    "optShot_P10_P11_to_GND", "opt_ISP_DEMO_WDT_0", "opt_ISP_DEMO_WDT_1", "comb_WDT", "Frame7",
    "txtBuffer", "txtBuffer2", "txtBufferAddress_0", "txtBufferAddress_1", "vscFile_0",
    "TreeViewDevice", "picSpreadWindow", "comMastWindow", "cheTL",
    // The user-code and ISP-DEMO pages.
    "cobUserCodeBaud", "cobUserCodeParity", "cobUserCodeDataBits", "cobUserCodeStopBits",
    "comSendUserCode", "txtUserCode", "cekReloadFileWhileFileChange1", "che_Demo_DownLoad",
    "cob_DEMO_UserCode_Baud", "cob_DEMO_UserCode_Parity", "cob_DEMO_UserCode_DataBits",
    "cob_DEMO_UserCode_StopBits", "cob_DEMO_DownLoad_Baud", "cob_DEMO_DownLoad_Parity",
    "cob_DEMO_DownLoad_DataBits", "cob_DEMO_DownLoad_StopBits", "com_Demo_DownLoad",
    "com_Demo_Re_DownLoad", "com_Demo_Stop",
} + debug_page_names();
