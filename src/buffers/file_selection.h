#pragma once
#include <QString>

#include <functional>

class BufferControls;
class FileBuffers;
class FileDialogs;
class Prompter;
class SettingsStore;
class TabStrips;
struct file_buffer;

// Choosing the files: the two open buttons with their dialogs and remembered paths
// ("FilePath", "DataFilePath", saved once the buffer took the file), the hand-over of project
// files, and the re-reading of the remembered program file.
class FileSelection {
public:
    // Calls into the project files, which are wired later; an empty hook is skipped.
    struct Hooks {
        std::function<void(const QString &path)> open_project_file; // reads a ".QVX" file
    };

    // Everything passed must outlive the selection.
    FileSelection(FileBuffers &buffers, SettingsStore &settings, FileDialogs &dialogs,
                  Prompter &prompter, BufferControls &controls, TabStrips &tabs);

    Hooks hooks;

    // Shows the open dialog for kind "AP" (the program file) or any other kind (the data
    // file): the chosen path, or "" when the user cancelled.
    QString select_file(const QString &kind);

    void comLoadFile_Click();
    void comLoadDataFile_Click();

    // Makes the remembered program file ("FilePath") the file_path; when it no longer exists
    // the user is told, file_path stays as it was and the result is false.
    bool restore_file_path();

    // restore_file_path, then loads file_path into the program buffer, keeping the serial
    // numbers as they were. True when it loaded; false, with nothing loaded, when the
    // program file is gone. An image that a project file brought is kept as it is (true).
    bool reload_program_file();

private:
    void load_chosen_file(const QString &kind, file_buffer &record);
    // Makes path the file_path, names it in the side's frame caption and saves it under the
    // side's key ("FilePath", "DataFilePath").
    void remember_file(const QString &kind, const QString &path);

    FileBuffers &buffers_;
    SettingsStore &settings_;
    FileDialogs &dialogs_;
    Prompter &prompter_;
    BufferControls &controls_;
    TabStrips &tabs_;
};
