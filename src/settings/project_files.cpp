// The project page's commands: the dialogs, saving, and the instructions box.
#include "settings/project_files.h"
#include "buffers/file_buffers.h"
#include "buffers/file_problem.h"
#include "options/option_byte_engine.h"
#include "platform/control_access.h"
#include "platform/file_dialogs.h"
#include "platform/prompter.h"
#include "platform/regular_file.h"
#include "platform/trim_blanks.h"
#include "settings/project_folder.h"
#include "settings/project_option_table.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>

namespace {

const QString dialog_filter = QStringLiteral("*.QVX |*.QVX|All Files (*.*)|*.*");

const char *const instructions[] = {
    "    当需要下载时，您或您的同事可能会记不清 MCU 的型号、应用程序代码文件或其它事项，使用工程",
    "文件可以消除这方面的烦恼。",
    "",
    " 1、按照 X 产品下载应用程序的要求，设置 MCU 型号、打开应用程序文件、设置各选项和自动增量。",
    " 2、点击“保存工程文件”按钮，将会生成一个工程文件。工程文件保存了下载应用程序时需要的参数、",
    "    选项和应用程序代码，工程文件会保存到指定的文件夹中。工程文件名的后缀为 .QVX。",
    " 3、需要为 X 产品下载应用程序时，可以点击“打开工程文件”按钮，找到 X 产品的工程文件将其打开。",
    " 4、检查 MCU 型号、选项和自动增量正确后可以立即下载。",
    " 5、为防止批量下载时无意中改变参数和选项，打开工程文件后参数和选项被琐定。若要修改某个参数或",
    "    选项，请先点击“允许修改参数和选项”按钮后再设置参数和选项。",
    " 6、如果启用了自动增量，打开工程文件后要仔细检查自动增量“下一个值(10进制)”的数值是否正确。",
    "    当天下载工作结束时，要将自动增量“下一个值”记录下来，以便在下一次打开工程文件时修改。",
    " 7、批量下载时点击“Re-Download/重复下载”按钮可以提高工作效率。",
};

const QString file_name_box = QStringLiteral("texBatchFileName");

// Writes all of bytes; false, with the reason in the file's error text, when the system refuses
// a part. A write the system cuts short is followed by one for the rest, which then fails with
// the system's reason (a full disk, a file size limit).
bool write_all(QIODevice &file, const QByteArray &bytes)
{
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

} // namespace

ProjectFiles::ProjectFiles(OptionTable &table, OptionByteEngine &option_bytes,
                           ModelSelection &selection, FileBuffers &buffers,
                           BufferControls &buffer_controls, ControlAccess &controls,
                           FormFlags &flags, Prompter &prompter, FileDialogs &dialogs)
    : program_folder(QCoreApplication::applicationDirPath()), table_(table),
      option_bytes_(option_bytes), selection_(selection), buffers_(buffers),
      buffer_controls_(buffer_controls), controls_(controls), flags_(flags), prompter_(prompter),
      dialogs_(dialogs)
{
}

QString ProjectFiles::dialog_folder() const
{
    return project_folder(program_folder);
}

QString ProjectFiles::shown_file_name() const
{
    return controls_.get(file_name_box, -1, control_property::Text).toString();
}

void ProjectFiles::show_file_name(const QString &file_name)
{
    controls_.set(file_name_box, -1, control_property::Text, trim_blanks(file_name));
}

void ProjectFiles::Command1_Click()
{
    QStringList lines;
    for (const char *line : instructions)
        lines << QString::fromUtf8(line);
    prompter_.inform(lines.join(QStringLiteral("\r\n")), QStringLiteral("QVX 工程文件使用说明"));
}

void ProjectFiles::comOpenBatchFile_Click()
{
    const QString chosen = dialogs_.open_file(QStringLiteral("打开工程文件 *.QVX"), dialog_folder(),
                                              dialog_filter, shown_file_name());
    if (!chosen.isEmpty())
        open_project_file(chosen);
}

void ProjectFiles::comSaveBatchFile_Click()
{
    if (!buffers_.file_loaded) {
        prompter_.inform(QStringLiteral("    Please open file./请打开应用文件。    "));
        return;
    }
    const QString folder = dialog_folder();
    QDir().mkpath(folder); // where it cannot be made, the dialog starts elsewhere
    const QString chosen = trim_blanks(dialogs_.save_file(
        QStringLiteral("保存工程文件 *.QVX"), folder, dialog_filter, shown_file_name()));
    if (chosen.isEmpty())
        return;
    show_file_name(chosen);
    write_whole(chosen, write_project_file(current_contents()));
}

ProjectFileContents ProjectFiles::current_contents()
{
    ProjectFileContents contents;
    contents.project_items = project_item_entries(table_);
    option_bytes_.read_option_controls();
    contents.option_values = project_option_entries(table_);
    contents.program_image = project_image(buffers_.AP_file.buffer, buffers_.AP_file.buffer_end);
    if (buffers_.data_file.loaded)
        contents.data_image =
            project_image(buffers_.data_file.buffer, buffers_.data_file.buffer_end);
    return contents;
}

void ProjectFiles::write_whole(const QString &file_name, const QByteArray &bytes)
{
    // Written beside the old file and put in its place only when whole: a failure keeps the
    // old project as it was. Unbuffered, each write reaches the system at once and fails with
    // its reason; a buffered one would meet the refusal only in the commit's flush, which
    // loses the reason and may even put a cut file in the old one's place.
    QSaveFile file(file_name);
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && write_all(file, bytes)
        && file.commit())
        return;
    prompter_.inform(file_problem_text(QStringLiteral("Can not save the file./无法保存文件。"),
                                       file_name, file.errorString()));
}

std::optional<QByteArray> ProjectFiles::read_whole(const QString &file_name)
{
    const RegularFileReading reading = read_regular_file(file_name, project_file_size_limit);
    if (reading.outcome == RegularFileReading::Outcome::read)
        return reading.bytes;
    prompter_.inform(refused_reading_text(reading, file_name,
                                          {QStringLiteral("project"), QStringLiteral("工程")},
                                          project_file_size_limit));
    return std::nullopt;
}
