/*
 * Builds the user-code and ISP-DEMO runs and ties them into the window. AuxiliaryArea's
 * constructor hands both runs parts of the download, files, options and serial-number areas plus
 * one shared set of choices. frmMain::wire_auxiliary_downloads creates the area once those areas
 * exist, fills the runs' hooks, connects their buttons and sets the lists to arm the deferred
 * save. The hooks send interface-state changes back to the window, hex-view redraws to the
 * serial-number area, and port closing to the assistant.
 */
#include "window/auxiliary_area.h"
#include "window/download_area.h"
#include "window/files_area.h"
#include "window/frm_main.h"
#include "window/options_area.h"
#include "window/save_arming.h"
#include "window/serial_assistant.h"
#include "window/serial_numbers_area.h"
#include "window/user_code_pages.h"

#include <QComboBox>
#include <QPushButton>

// Both user_code and demo take choices, and members start in declaration order, not in this list's
// order, so choices has to be declared before them.
AuxiliaryArea::AuxiliaryArea(ControlAccess &controls, DownloadArea &download, FilesArea &files,
                             OptionsArea &options, SerialNumbersArea &serial_numbers,
                             const SerialNumberControls &serial_boxes, MCU_status &chip_status,
                             const UiState &UI_state, MessagePane &textMsg, Prompter &prompter,
                             Beeper &beeper, FormFlags &flags)
    : choices(controls),
      user_code(download.link, download.run, download.stop, files.buffers, choices, textMsg,
                prompter, flags),
      demo(download.link, download.stop, download.programmer, download.type_check,
           download.state, chip_status, files.selection.selected_MCU, options.mcu_info_display,
           files.buffers, serial_numbers.serial_numbers, serial_boxes, choices,
           download.choices, textMsg, download.progress, prompter, beeper, flags, UI_state)
{
}

// The user-code page and the ISP-DEMO page in the window: their controls, the command and the
// run behind their buttons, the file watcher's user-code command, the deferred save that their
// lists arm, and the interface-state switches and redrawn hex view of the run. Both close the
// debugging assistant's port first.
void frmMain::wire_auxiliary_downloads()
{
    build_user_code_page(page(QStringLiteral("Frame8")));
    build_DEMO_page(page(QStringLiteral("Frame11")));
    // Dereferences download_, files_, options_ and serial_numbers_, so their wire steps must have
    // run first.
    auxiliary_ = std::make_unique<AuxiliaryArea>(registry_, *download_, *files_, *options_,
                                                 *serial_numbers_, named_controls_, chip_status,
                                                 UI_state, pane_, prompter_, beeper_,
                                                 form_flags_);
    AuxiliaryArea &a = *auxiliary_;
    FilesArea &f = *files_;
    SerialNumbersArea &s = *serial_numbers_;
    a.demo.hooks.set_ui_state = [this](UiState state) { set_ui_state(state); };
    a.demo.hooks.vscFile_Change = [&s](qint16 Index) { s.hex_views.vscFile_Change(Index); };
    // Reads assistant_ only when a run calls the hook, so the assistant may be made later, as long
    // as it exists before a run starts.
    const auto close_assistant_port = [this](qint16 Index) { assistant_->imgOpen_Click(Index); };
    a.user_code.hooks.imgOpen_Click = close_assistant_port;
    a.demo.hooks.imgOpen_Click = close_assistant_port;
    // The file watcher's command takes the same path as the button.
    f.watcher.hooks.comSendUserCode_Click = [&a] { a.user_code.comSendUserCode_Click(); };

    // A name with no such child gives null, and connect then makes no connection, so that button
    // stays dead.
    const auto button = [this](const char *name) {
        return findChild<QPushButton *>(QString::fromLatin1(name));
    };
    connect(button("comSendUserCode"), &QPushButton::clicked, this,
            [&a] { a.user_code.comSendUserCode_Click(); });
    connect(button("com_Demo_DownLoad"), &QPushButton::clicked, this,
            [&a] { a.demo.com_Demo_DownLoad_Click(); });
    connect(button("com_Demo_Re_DownLoad"), &QPushButton::clicked, this,
            [&a] { a.demo.com_Demo_Re_DownLoad_Click(); });
    connect(button("com_Demo_Stop"), &QPushButton::clicked, this,
            [&a] { a.demo.com_Demo_Stop_Click(); });

    // Every list arms the save when its choice changes, and all but the ISP-DEMO user-code
    // rate when it gains or loses the focus.
    const auto arm_save = [&f] { f.deferred_save.arm(); };
    const auto arm_on = [this, &a, arm_save](const char *name, QSet<int> focus_events) {
        new SaveArming(findChild<QComboBox *>(QString::fromLatin1(name)), arm_save, true,
                       std::move(focus_events), &a.save_arming);
    };
    // Eleven lists arm on both focus changes; the ISP-DEMO user-code rate below gets an empty set,
    // so only a change of its choice arms.
    for (const char *name :
         {"cobUserCodeBaud", "cobUserCodeParity", "cobUserCodeDataBits", "cobUserCodeStopBits",
          "cob_DEMO_DownLoad_Baud", "cob_DEMO_DownLoad_Parity", "cob_DEMO_DownLoad_DataBits",
          "cob_DEMO_DownLoad_StopBits", "cob_DEMO_UserCode_Parity",
          "cob_DEMO_UserCode_DataBits", "cob_DEMO_UserCode_StopBits"})
        arm_on(name, {QEvent::FocusIn, QEvent::FocusOut});
    arm_on("cob_DEMO_UserCode_Baud", {});
}
