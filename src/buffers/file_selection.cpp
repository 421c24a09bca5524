#include "buffers/file_selection.h"
#include "buffers/buffer_controls.h"
#include "buffers/file_buffers.h"
#include "buffers/remembered_path.h"
#include "platform/file_dialogs.h"
#include "platform/prompter.h"
#include "platform/settings_store.h"
#include "platform/tab_strips.h"

#include <QFileInfo>

namespace {

bool is_program_kind(const QString &kind)
{
    return kind == QLatin1String("AP");
}

QString path_key(const QString &kind)
{
    return is_program_kind(kind) ? QStringLiteral("FilePath") : QStringLiteral("DataFilePath");
}

} // namespace

FileSelection::FileSelection(FileBuffers &buffers, SettingsStore &settings, FileDialogs &dialogs,
                             Prompter &prompter, BufferControls &controls, TabStrips &tabs)
    : buffers_(buffers),
      settings_(settings),
      dialogs_(dialogs),
      prompter_(prompter),
      controls_(controls),
      tabs_(tabs)
{
}

QString FileSelection::select_file(const QString &kind)
{
    const bool program = is_program_kind(kind);
    const DialogStart start = dialog_start(remembered_path(settings_, path_key(kind)));
    const QString title = program ? QStringLiteral("Open file ( *.hex or *.bin )")
                                  : QStringLiteral("Open Data file ( *.hex or *.bin )");
    const QString chosen = dialogs_.open_file(
        title, start.folder,
        QStringLiteral("(*.hex, *.ihx, *.bin)|*.hex;*.ihx;*.bin|(*.bin)|*.bin|All Files (*.*)|*.*"),
        start.file_name);
    return chosen;
}

void FileSelection::remember_file(const QString &kind, const QString &path)
{
    buffers_.file_path = path;
    if (is_program_kind(kind))
        controls_.show_buffer_caption(BufferSide::program, QStringLiteral("File Buffer: ") + path);
    else
        controls_.show_buffer_caption(BufferSide::data, QStringLiteral("Data File: ") + path);
    settings_.SaveSetting(QStringLiteral("Settings"), path_key(kind), path);
}

void FileSelection::comLoadFile_Click()
{
    load_chosen_file(QStringLiteral("AP"), buffers_.AP_file);
}

void FileSelection::comLoadDataFile_Click()
{
    load_chosen_file(QStringLiteral("DATA"), buffers_.data_file);
}

void FileSelection::load_chosen_file(const QString &kind, file_buffer &record)
{
    const QString path = select_file(kind);
    if (path.isEmpty())
        return;
    if (path.toUpper().contains(QLatin1String(".QVX"))) {
        // A project is no program file: remembered as one, the reload before a download and
        // the watcher would read its text into the buffer and write it into the chip.
        tabs_.select_tab(QStringLiteral("TabStrip2"), QStringLiteral("Batch_quantity"));
        tabs_.TabStrip2_Click();
        if (hooks.open_project_file)
            hooks.open_project_file(path);
        return;
    }
    // Only a file the buffer took is named and remembered: the reload before a download
    // must not re-read one that was refused.
    if (buffers_.open_file_into_buffer(path, record))
        remember_file(kind, path);
}

bool FileSelection::restore_file_path()
{
    const QString path = remembered_path(settings_, QStringLiteral("FilePath"));
    if (!QFileInfo(path).isFile()) {
        prompter_.inform(QStringLiteral("Can not find the file./找不到文件"));
        return false;
    }
    buffers_.file_path = path;
    controls_.show_buffer_caption(BufferSide::program, QStringLiteral("File Buffer: ") + path);
    return true;
}

bool FileSelection::reload_program_file()
{
    // A project's image has no file behind it; the program file remembered from before the
    // project has nothing to do with it.
    if (buffers_.AP_file.from_project)
        return true;
    // Without the program file, file_path may name the data file chosen last: loading that
    // into the program buffer would put the wrong code into the chip.
    if (!restore_file_path())
        return false;
    // A load switches the serial numbers off, as a new file may need other fields; the same
    // file read anew keeps them, or every chip after the reload would go without its number.
    const bool program_ticked = controls_.serial_numbers_ticked(BufferSide::program);
    const bool data_ticked = controls_.serial_numbers_ticked(BufferSide::data);
    if (!buffers_.open_file_into_buffer(buffers_.file_path, buffers_.AP_file))
        return false;
    controls_.tick_serial_numbers(BufferSide::program, program_ticked);
    controls_.tick_serial_numbers(BufferSide::data, data_ticked);
    return true;
}
