/*
 * Builds the file handling area and ties it to the window. FilesArea's constructor chains its
 * parts, from the model catalogue and selection to the buffers, tree, file choosing, watcher,
 * store and main settings, ending with the deferred save, which wraps the main settings.
 * frmMain::wire_files builds the store page and data-file controls, creates the area, fills its
 * hooks and connects the load, data-load and store buttons.
 */
#include "buffers/file_controls.h"
#include "window/files_area.h"
#include "window/frm_main.h"
#include "window/window_controls.h"

#include <QLineEdit>
#include <QPushButton>

// The catalogue asks named for the model box text each time it calls this lambda, so named must
// outlive the catalogue.
FilesArea::FilesArea(QWidget *window, const DeviceTreeControls &tree_controls,
                     WindowControls &named, ControlAccess &controls, TabStrips &tabs,
                     OperationGuard &guard, SettingsStore &settings, Prompter &prompter,
                     FileDialogs &dialogs)
    : catalogue(&prompter, [&named] { return named.model_box_text(); }),
      selection(catalogue, named, tabs),
      buffers(selection.selected_MCU, named, prompter),
      tree(window, tree_controls, catalogue, selection, guard),
      file_selection(buffers, settings, dialogs, prompter, named, tabs),
      watcher(buffers, file_selection, named, guard),
      store(buffers, named, dialogs, settings, prompter),
      main_settings(settings, controls, tree, selection),
      deferred_save(main_settings)
{
}

void frmMain::wire_files()
{
    build_store_page(page(QStringLiteral("Frame9")));
    build_data_file_controls(registry_.control(QStringLiteral("Frame5")));
    const auto widget = [this](const char *name) {
        return registry_.control(QString::fromLatin1(name));
    };
    const DeviceTreeControls tree_controls{
        findChild<QLineEdit *>(QStringLiteral("txtDevice")),
        findChild<QPushButton *>(QStringLiteral("Command3")),
        widget("Frame1"),
        {widget("Frame1"), widget("Frame5"), widget("Frame3"), widget("Frame2")}};
    // The window itself serves as the area's tab strips, and the operation flag as its operation
    // guard.
    files_ = std::make_unique<FilesArea>(this, tree_controls, named_controls_, registry_, *this,
                                         form_flags_.operation, settings_, prompter_, dialogs_);
    FilesArea &f = *files_;
    f.selection.hooks.arm_deferred_save = [&f] { f.deferred_save.arm(); };
    // Emptying for the tree clears both the AP file buffer and the data file buffer.
    f.tree.hooks.empty_file_buffers = [&f] {
        f.buffers.clear_file_buffer('\0', f.buffers.AP_file);
        f.buffers.clear_file_buffer('\0', f.buffers.data_file);
    };

    const auto button = [this](const char *name) {
        return findChild<QPushButton *>(QString::fromLatin1(name));
    };
    connect(button("comLoadFile"), &QPushButton::clicked, this,
            [&f] { f.file_selection.comLoadFile_Click(); });
    connect(button("comLoadDataFile"), &QPushButton::clicked, this,
            [&f] { f.file_selection.comLoadDataFile_Click(); });
    connect(button("comStoreFile"), &QPushButton::clicked, this,
            [&f] { f.store.comStoreFile_Click(); });
    // Both boxes call the same store handler whenever their text changes.
    for (const char *box : {"txt_Start_Address", "txt_length"})
        connect(findChild<QLineEdit *>(QString::fromLatin1(box)), &QLineEdit::textChanged, this,
                [&f] { f.store.txt_Start_Address_Change(); });
    f.store.txt_Start_Address_Change(); // the button starts as its boxes say
}
