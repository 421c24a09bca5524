#include "offline/board_help.h"
#include "window/download_area.h"
#include "window/files_area.h"
#include "window/frm_main.h"
#include "window/offline_board_area.h"
#include "window/options_area.h"
#include "window/serial_assistant.h"

#include <QPushButton>

OfflineBoardArea::OfflineBoardArea(FilesArea &files, OptionsArea &options, DownloadArea &download,
                                   ControlAccess &controls, MessagePane &textMsg,
                                   Prompter &prompter, FormFlags &flags)
    : choices(controls), run(download.link, download.stop, files.buffers,
                             files.selection.selected_MCU, files.catalogue, options.option_bytes,
                             choices, textMsg, prompter, download.progress, flags)
{
}

// The page "脱机下载" in the window: its run on the download's line and stop routine, the
// run's interface-state switch and Stop button, and the help pages. The run closes the
// debugging assistant's port first.
void frmMain::wire_offline_board()
{
    const OfflineBoardPage board_page = build_offline_board_page(page(QStringLiteral("Frame18")));
    offline_board_ = std::make_unique<OfflineBoardArea>(*files_, *options_, *download_, registry_,
                                                        pane_, prompter_, form_flags_);
    BoardRun &run = offline_board_->run;
    run.hooks.set_ui_state = [this](UiState state) { set_ui_state(state); };
    run.hooks.enable_stop = [this](bool enabled) {
        registry_.set(QStringLiteral("comStop_Download"), -1, control_property::Enabled, enabled);
    };
    run.hooks.imgOpen_Click = [this](qint16 Index) { assistant_->imgOpen_Click(Index); };
    connect(board_page.comTJXZ, &QPushButton::clicked, this, [&run] { run.comTJXZ_Click(); });
    connect(board_page.com_TJXZ_help, &QPushButton::clicked, this,
            [this] { com_TJXZ_help_Click(prompter_); });
}
