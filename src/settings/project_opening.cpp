// Opening a project file: model, controls, images, then the lock.
#include "buffers/buffer_controls.h"
#include "buffers/file_buffers.h"
#include "catalogue/model_selection.h"
#include "platform/control_access.h"
#include "platform/prompter.h"
#include "platform/trim_blanks.h"
#include "records/form_flags.h"
#include "settings/old_project_format.h"
#include "settings/project_entry_list.h"
#include "settings/project_files.h"
#include "settings/project_option_table.h"

#include <algorithm>

namespace {

template <class Hook, class... Args>
void call(const Hook &hook, Args &&...args)
{
    if (hook)
        hook(std::forward<Args>(args)...);
}

const QString serial_number_warning = QStringLiteral(
    "    您打开的工程文件启用了自动增量功能，请检查自动增量“下一个值(10进制)”的数值是否正确。"
    "\r\n若要修改“下一个值(10进制)”，请先点击“允许修改参数和选项”按钮。");

} // namespace

void ProjectFiles::open_project_file(const QString &file_name)
{
    const QString path = trim_blanks(file_name);
    show_file_name(path);
    // The whole file is read and checked before anything changes, and no event runs while
    // it is taken over, so no command can start on a half-built buffer.
    const std::optional<QByteArray> bytes = read_whole(path);
    if (!bytes)
        return;
    const ProjectFileReading reading = read_project_file(*bytes);
    if (!reading.ok()) {
        prompter_.inform(reading.failure + QStringLiteral("\r\n") + path);
        return;
    }
    const ProjectFileRecord &record = reading.record;

    const QVector<ProjectEntry> entries = entry_list(record);
    const std::optional<QString> model = project_model(entries);
    if (!model) {
        // There is no model name to show: the notice names the line that is missing.
        prompter_.inform(QStringLiteral("找不到 MCU 型号: MCU_Type"));
        return;
    }
    if (!select_model(*model))
        return;
    call(hooks.arrange_option_panel);
    buffers_.clear_file_buffer('\0', buffers_.AP_file);
    buffers_.clear_file_buffer('\0', buffers_.data_file);
    apply_entries(entries);

    if (!accept_image(record.program, buffers_.AP_file, program_checksum_message))
        return;
    buffers_.file_loaded = true;
    call(hooks.comLockOptions_Click);
    flags_.project_opened = true;

    if (record.data && !accept_image(*record.data, buffers_.data_file, data_checksum_message))
        return;
    if (buffer_controls_.serial_numbers_ticked(BufferSide::program)
        || buffer_controls_.serial_numbers_ticked(BufferSide::data))
        prompter_.inform(serial_number_warning);
    call(hooks.set_ui_state, UiState::locked);
}

QVector<ProjectEntry> ProjectFiles::entry_list(const ProjectFileRecord &record)
{
    QVector<ProjectEntry> entries;
    if (record.version != ProjectFileVersion::older_format) {
        entries = project_entry_list(record, selection_.selected_MCU.family);
    } else if (select_model(old_project_model(record.header))) {
        call(hooks.arrange_option_panel);
        entries = project_entry_list(record, selection_.selected_MCU.family);
    }
    const QString notice = project_version_message(record.version);
    if (!notice.isEmpty())
        prompter_.inform(notice);
    return entries;
}

bool ProjectFiles::select_model(const QString &name)
{
    const QString model_box = QStringLiteral("txtDevice");
    const QString applied = selection_.selected_MCU.name;
    controls_.set(model_box, -1, control_property::Text, name); // the lookup reads the box
    if (!selection_.apply_MCU_selection().isEmpty())
        return true;
    // The box names the model that stays applied: a save would otherwise write the refused
    // name, a project that no window opens.
    controls_.set(model_box, -1, control_property::Text, applied);
    return false;
}

void ProjectFiles::apply_entries(const QVector<ProjectEntry> &entries)
{
    QVector<ProjectControlSetting> settings =
        project_control_settings(entries, table_, selection_.selected_MCU.family);
    // Ticking a serial-number box checks the field its side's boxes hold, and a save writes
    // each check box before its boxes: ticked in file order, it would judge the field the
    // window held before (a fresh window's default lies outside most models) and refuse a
    // valid project. So the boxes take the file's values first.
    std::stable_partition(settings.begin(), settings.end(), [](const ProjectControlSetting &s) {
        return s.control.name != QLatin1String("cheAuto_Increase")
            && s.control.name != QLatin1String("cheData_Auto_Increase");
    });
    // Each control's own handling runs, as after a user's edit (serial numbers, options).
    for (const ProjectControlSetting &setting : settings)
        controls_.set(setting.control.name, setting.control.index, setting.property, setting.value);
}

bool ProjectFiles::accept_image(const ProjectImage &image, file_buffer &record,
                                const QString &mismatch)
{
    // The reader has refused an image longer than its buffer.
    record.buffer.replace(0, image.bytes.size(), image.bytes);
    if (!image.sum_matches()) {
        prompter_.inform(mismatch);
        return false;
    }
    const qint32 last = qint32(image.bytes.size()) - 1;
    record.file_start = record.buffer_start = 0;
    record.file_end = record.buffer_end = last;
    record.check_sum = image.sum;
    record.loaded = true;
    record.holds_file_data = true;
    record.from_project = true;
    record.read_stamp = FileStamp();
    call(hooks.set_buffer_scroll, record);
    return true;
}
