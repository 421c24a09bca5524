/*
 * Builds the download area and ties it to the window's buttons and to the other areas.
 * DownloadArea's constructor chains its parts: the link carries the port, stop and type_check work
 * on it, connection and programmer build on those, and run drives connection, programmer, writer
 * and stop. frmMain::wire_download adds the Test Option button, creates the area after the files,
 * options and serial-number areas, fills the hooks of the link and the runs, and connects five
 * buttons. disable_download_buttons turns off the download, user-code and Stop buttons through the
 * registry.
 */
#include "platform/design_controls.h"
#include "window/download_area.h"
#include "window/files_area.h"
#include "window/frm_main.h"
#include "window/options_area.h"
#include "window/port_state_icon.h"
#include "window/serial_numbers_area.h"
#include "window/wire_option_bytes.h"

#include <QPushButton>

// Members start in declaration order, so each must be declared after the members it takes: link
// after choices, stop after link, connection after type_check and stop, run after connection,
// programmer and writer. state, which type_check takes, is not set in this list.
DownloadArea::DownloadArea(FilesArea &files, OptionsArea &options,
                           SerialNumbersArea &serial_numbers, MCU_status &chip_status,
                           const UiState &UI_state, ControlAccess &controls,
                           MessagePane &textMsg, Prompter &prompter, Beeper &beeper,
                           PortIndicator &port_indicator, SettingsStore &settings,
                           FormFlags &flags)
    : choices(controls),
      progress(controls),
      link(files.selection.selected_MCU, chip_status, flags, choices, textMsg, beeper,
           port_indicator),
      stop(link, flags, UI_state),
      type_check(chip_status, files.selection.selected_MCU, files.catalogue, state,
                 files.buffers, link, textMsg, choices, prompter),
      connection(link, chip_status, state, files.catalogue, files.selection.selected_MCU,
                 options.option_bytes, options.mcu_info_display, type_check, stop, textMsg,
                 choices, flags, UI_state),
      programmer(link, chip_status, state, files.buffers, files.selection.selected_MCU,
                 files.catalogue, options.option_bytes, textMsg, choices, progress, flags),
      writer(link, chip_status, files.selection.selected_MCU, options.option_bytes, textMsg,
             choices, flags),
      run(link, state, chip_status, files.selection.selected_MCU, connection, programmer,
          writer, stop, files.buffers, files.file_selection, serial_numbers.serial_numbers,
          textMsg, choices, progress, prompter, beeper, settings, flags, UI_state)
{
}

// The download in the window: the Download, Re-Download, Stop, Test Option and counter-Clear
// buttons and the file watcher's download, the link's calls into the chip report and into
// the window's close, the interface-state switches of the run, the stop routine and the chip
// test, and the hex views redrawn after a serial number was written. The assistant's hooks are
// wired with the assistant (wire_assistant.cpp); the project files come later, so no project
// counts as opened.
void frmMain::wire_download()
{
    // Made before the connect at the end of this method looks it up by name.
    add_control<QPushButton>(page(QStringLiteral("Frame4")), "comReadChipLock",
                             {800, 15, 4900, 280},
                             QStringLiteral("Test Option / 检查 MCU 固件版本号及选项"));
    // The download port's lamp serves as the link's port indicator; the click on that same lamp
    // runs Stop in wire_assistant.cpp.
    download_ = std::make_unique<DownloadArea>(
        *files_, *options_, *serial_numbers_, chip_status, UI_state, registry_, pane_, prompter_,
        beeper_, *steps_.imgOpen_sys, settings_, form_flags_);
    DownloadArea &d = *download_;
    OptionsArea &o = *options_;
    SerialNumbersArea &s = *serial_numbers_;

    // The link reports chip details through these hooks; o refers to the object options_ owns, so
    // options_ must stay in place for as long as the link can call.
    d.link.hooks.show_MCU_info = [&o](qint16 letter, qint16 option) {
        o.mcu_info_display.show_MCU_info(letter, option);
    };
    d.link.hooks.show_MCU_options_in_LabLock = [&o](qint16 version, qint16 letter,
                                                     qint16 option, qint16 fourth) {
        o.mcu_info_display.show_MCU_options_in_LabLock(version, letter, option, fourth);
    };
    wire_option_bytes(d.link, o.option_bytes);
    // The link can close the main window through this hook.
    d.link.hooks.unload_main_window = [this] { close(); };

    const auto set_state = [this](UiState state) { set_ui_state(state); };
    d.stop.hooks.set_ui_state = set_state;
    d.connection.hooks.set_ui_state = set_state;
    d.run.hooks.set_ui_state = set_state;
    d.run.hooks.vscFile_Change = [&s](qint16 Index) { s.hex_views.vscFile_Change(Index); };
    files_->watcher.hooks.comDownload_Click = [&d](qint16 Index) {
        d.run.comDownload_Click(Index);
    };

    const auto button = [this](const char *name) {
        return qobject_cast<QPushButton *>(registry_.control(QString::fromLatin1(name)));
    };
    // Index 0 connects comDownload_0 and 1 connects comDownload_1; each lambda keeps its own copy
    // of Index and passes it on.
    for (qint16 Index : {0, 1})
        connect(button(Index == 0 ? "comDownload_0" : "comDownload_1"), &QPushButton::clicked,
                this, [&d, Index] { d.run.comDownload_Click(Index); });
    connect(button("comStop_Download"), &QPushButton::clicked, this,
            [&d] { d.stop.comStop_Download_Click(); });
    connect(button("comReadChipLock"), &QPushButton::clicked, this,
            [&d] { d.connection.comReadChipLock_Click(); });
    connect(button("comClear_OK_Count"), &QPushButton::clicked, this,
            [&d] { d.run.comClear_OK_Count_Click(); });
}

void frmMain::disable_download_buttons()
{
    using control_property::Enabled;
    registry_.set(QStringLiteral("comDownload"), 0, Enabled, false);
    registry_.set(QStringLiteral("comSendUserCode"), -1, Enabled, false);
    registry_.set(QStringLiteral("comStop_Download"), -1, Enabled, false);
}
