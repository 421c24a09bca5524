#include "window/design_controls.h"
#include "window/download_area.h"
#include "window/files_area.h"
#include "window/frm_main.h"
#include "window/options_area.h"
#include "window/port_state_icon.h"

#include <QPushButton>

DownloadArea::DownloadArea(FilesArea &files, OptionsArea &options, MCU_status &chip_status,
                           const qint16 &UI_state, ControlAccess &controls,
                           MessagePane &textMsg, Prompter &prompter, Beeper &beeper,
                           PortIndicator &port_indicator, OperationGuard &guard)
    : link(files.selection.selected_MCU, chip_status, options.option_bytes, controls, textMsg,
           beeper, port_indicator),
      stop(link, state, UI_state),
      type_check(chip_status, files.selection.selected_MCU, files.catalogue, state,
                 files.buffers, link, textMsg, controls, prompter),
      connection(link, chip_status, state, files.catalogue, files.selection.selected_MCU,
                 options.option_bytes, options.mcu_info_display, type_check, stop, textMsg,
                 controls, beeper, port_indicator, guard, UI_state),
      programmer(link, chip_status, state, files.buffers, files.selection.selected_MCU,
                 files.catalogue, options.option_bytes, textMsg, controls),
      writer(link, chip_status, files.selection.selected_MCU, options.option_bytes, textMsg,
             controls)
{
}

// The download in the window: the Stop and Test Option buttons, the link's calls into the
// chip report and into the window's close, and the interface-state switches of the stop
// routine and the chip test. The debugging assistant and the project files come later: the
// hooks for them stay empty, so the assistant's port is left alone and no project counts as
// opened.
void frmMain::wire_download()
{
    add_control<QPushButton>(page(QStringLiteral("Frame4")), "comReadChipLock",
                             {800, 15, 4900, 280},
                             QStringLiteral("Test Option / 检查 MCU 固件版本号及选项"));
    download_ = std::make_unique<DownloadArea>(*files_, *options_, chip_status, UI_state,
                                               registry_, pane_, prompter_, beeper_,
                                               *steps_.imgOpen_sys, operation_guard_);
    DownloadArea &d = *download_;
    OptionsArea &o = *options_;

    d.link.hooks.show_MCU_info = [&o](qint16 letter, qint16 option) {
        o.mcu_info_display.show_MCU_info(letter, option);
    };
    d.link.hooks.show_MCU_options_in_LabLock = [&o](qint16 version, qint16 letter,
                                                     qint16 option, qint16 fourth) {
        o.mcu_info_display.show_MCU_options_in_LabLock(version, letter, option, fourth);
    };
    o.mcu_info_display.hooks.get_status_flag_by_version = [&d](qint16) {
        d.link.get_status_flag_by_version();
    };
    d.link.hooks.quit_requested = [this] { return operation_guard_.quit_pending(); };
    d.link.hooks.unload_main_window = [this] { close(); };

    const auto set_state = [this](qint16 state) { set_ui_state(state); };
    d.stop.hooks.set_ui_state = set_state;
    d.connection.hooks.set_ui_state = set_state;

    const auto button = [this](const char *name) {
        return qobject_cast<QPushButton *>(registry_.control(QString::fromLatin1(name)));
    };
    connect(button("comStop_Download"), &QPushButton::clicked, this,
            [&d] { d.stop.comStop_Download_Click(); });
    connect(button("comReadChipLock"), &QPushButton::clicked, this,
            [&d] { d.connection.comReadChipLock_Click(); });
}
