/*
 * Adds the soft-ICE page's two notes and its button to Frame10, builds the DebugMonitorDownload
 * over the download area's run, programmer, link and stop and the files' buffers and selected
 * model, and connects the button to its handler.
 */
#include "offline/debug_monitor_download.h"
#include "platform/design_controls.h"
#include "window/download_area.h"
#include "window/files_area.h"
#include "window/frm_main.h"
#include "window/serial_assistant.h"

#include <QLabel>
#include <QPushButton>

// The page "仿真芯片" and its command; the run closes the debugging assistant's port first.
void frmMain::wire_debug_monitor()
{
    QWidget *Frame10 = page(QStringLiteral("Frame10"));
    add_control<QLabel>(Frame10, "labSoftICE_0", {240, 360, 5250, 255},
                        QStringLiteral("只有 QVX32K/WZ845JT、QVX32K/WZ83JT 可设置成软仿真芯片"));
    add_control<QLabel>(Frame10, "labSoftICE_1", {240, 780, 5250, 255},
                        QStringLiteral("　把 MCU 设置成软仿真芯片, 只能用 Keil C 仿真(不推荐)。"));
    auto *button = add_control<QPushButton>(Frame10, "comDownSoft_ICE", {1680, 1380, 2400, 375},
                                            QStringLiteral("Down SoftICE/下载 SoftICE"));

    DownloadArea &d = *download_;
    FilesArea &f = *files_;
    // download_ and files_ must already exist; assistant_ is read only when the run calls its
    // hook, so it may be built later.
    debug_monitor_ = std::make_unique<DebugMonitorDownload>(
        d.run, d.programmer, d.link, d.stop, f.buffers, d.state, f.selection.selected_MCU, pane_,
        d.progress, prompter_, form_flags_);
    debug_monitor_->hooks.set_ui_state = [this](UiState state) { set_ui_state(state); };
    debug_monitor_->hooks.imgOpen_Click = [this](qint16 Index) {
        assistant_->imgOpen_Click(Index);
    };
    connect(button, &QPushButton::clicked, this,
            [this] { debug_monitor_->comDownSoft_ICE_Click(); });
}
