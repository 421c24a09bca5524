#include "settings/project_files.h"
#include "window/download_area.h"
#include "window/files_area.h"
#include "window/frm_main.h"
#include "window/options_area.h"
#include "window/project_page.h"
#include "window/serial_numbers_area.h"

#include <QPushButton>

// The project page in the window: its controls, the project files with their calls into the
// option panel, the lock and the hex views, the ".QVX" files chosen with the open buttons,
// and the stop routine that locks the options again once a project was opened.
void frmMain::wire_project_files()
{
    build_project_page(page(QStringLiteral("fra_Batch_quantity")));
    FilesArea &f = *files_;
    OptionsArea &o = *options_;
    project_files_ = std::make_unique<ProjectFiles>(o.option_table, o.option_bytes, f.selection,
                                                    f.buffers, named_controls_, registry_,
                                                    form_flags_, prompter_, dialogs_);
    ProjectFiles &p = *project_files_;
    p.hooks.arrange_option_panel = [this] { arrange_option_panel(); };
    p.hooks.comLockOptions_Click = [this] { comLockOptions_Click(); };
    p.hooks.set_ui_state = [this](UiState state) { set_ui_state(state); };
    p.hooks.set_buffer_scroll = [&f](file_buffer &record) {
        if (f.buffers.hooks.set_buffer_scroll)
            f.buffers.hooks.set_buffer_scroll(record);
    };
    f.file_selection.hooks.open_project_file = [&p](const QString &path) {
        p.open_project_file(path);
    };
    download_->stop.hooks.comLockOptions_Click = [this] { comLockOptions_Click(); };

    const auto button = [this](const char *name) {
        return qobject_cast<QPushButton *>(registry_.control(QString::fromLatin1(name)));
    };
    connect(button("comSaveBatchFile"), &QPushButton::clicked, this,
            [&p] { p.comSaveBatchFile_Click(); });
    connect(button("comOpenBatchFile"), &QPushButton::clicked, this,
            [&p] { p.comOpenBatchFile_Click(); });
    connect(button("Command1"), &QPushButton::clicked, this, [&p] { p.Command1_Click(); });
    connect(button("comLockOptions"), &QPushButton::clicked, this,
            [this] { comLockOptions_Click(); });
    connect(button("comUnlockOptions"), &QPushButton::clicked, this,
            [this] { comUnlockOptions_Click(); });
}
