#pragma once
#include "records/ui_state.h"
#include "settings/project_file_text.h"

#include <QString>

#include <functional>

class BufferControls;
class ControlAccess;
class FileBuffers;
class FileDialogs;
class ModelSelection;
class OptionByteEngine;
class OptionTable;
class Prompter;
struct FormFlags;
struct file_buffer;

// The project page's files: saving the whole production set-up (model, images, serial-number
// settings, options) as a ".QVX" file, and opening one again, older files converted, which
// selects its model, sets its controls, loads its images and locks the options. The controls
// are reached by the names the option table gives them; texBatchFileName shows the file.
class ProjectFiles {
public:
    // Calls into the window; an empty hook is skipped.
    struct Hooks {
        std::function<void()> arrange_option_panel; // for the selected family
        std::function<void()> comLockOptions_Click; // the options-locked state
        std::function<void(UiState state)> set_ui_state;
        std::function<void(file_buffer &record)> set_buffer_scroll; // redraws its hex view
    };

    // Everything passed must outlive the project files.
    ProjectFiles(OptionTable &table, OptionByteEngine &option_bytes, ModelSelection &selection,
                 FileBuffers &buffers, BufferControls &buffer_controls, ControlAccess &controls,
                 FormFlags &flags, Prompter &prompter, FileDialogs &dialogs);

    Hooks hooks;
    // The folder that holds the executable; the project folder lies in it when it can be
    // written (project_folder.h). Tests point it elsewhere.
    QString program_folder;

    void comSaveBatchFile_Click();
    void comOpenBatchFile_Click();
    // The instructions box.
    void Command1_Click();

    // Opens the project file: on success the model, the controls and the images are the
    // file's and the options are locked. A file that cannot be read or is damaged is
    // reported and changes nothing but texBatchFileName.
    void open_project_file(const QString &file_name);

private:
    QString dialog_folder() const;
    QString shown_file_name() const;
    void show_file_name(const QString &file_name);
    // What the file holds: the bytes, or empty with the reason shown. Only a regular file of
    // at most project_file_size_limit bytes is read.
    std::optional<QByteArray> read_whole(const QString &file_name);
    // Writes the bytes in place of the file's contents, or keeps the old file whole and says
    // why.
    void write_whole(const QString &file_name, const QByteArray &bytes);
    ProjectFileContents current_contents();

    // The entry list of a read file; an older file applies its model first (empty list when
    // the catalogue lacks it). Shows the notice of an older file or version.
    QVector<ProjectEntry> entry_list(const ProjectFileRecord &record);
    // Puts name into the model box and selects it; false when the catalogue lacks it (it has
    // said so).
    bool select_model(const QString &name);
    void apply_entries(const QVector<ProjectEntry> &entries);
    // Takes the read image into the record as a file load would; false, with the message,
    // when its sum does not match (the record then holds the bytes but is not loaded).
    bool accept_image(const ProjectImage &image, file_buffer &record, const QString &mismatch);

    OptionTable &table_;
    OptionByteEngine &option_bytes_;
    ModelSelection &selection_;
    FileBuffers &buffers_;
    BufferControls &buffer_controls_;
    ControlAccess &controls_;
    FormFlags &flags_;
    Prompter &prompter_;
    FileDialogs &dialogs_;
};
