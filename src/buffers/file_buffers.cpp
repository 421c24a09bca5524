#include "buffers/file_buffers.h"
#include "buffers/buffer_controls.h"
#include "buffers/file_loader.h"
#include "buffers/file_problem.h"
#include "buffers/hex_field.h"
#include "platform/prompter.h"
#include "platform/trim_blanks.h"

#include <algorithm>
#include <limits>

namespace {

// The longest program or data file read. The largest useful file is an Intel HEX file that
// fills the program buffer (0x12000 bytes) with one-byte records of 15 characters each, about
// 1.1 MB; 32 MiB leaves room for any layout of records, even a line of millions of
// characters, while a device or a runaway file is refused before it is read.
constexpr qint64 code_file_size_limit = 32 * 1024 * 1024;

// The caption of an empty buffer.
QString buffer_caption(const file_buffer &record)
{
    return record.is_program() ? QStringLiteral("File Buffer: ") : QStringLiteral("Data File: ");
}

file_buffer named_buffer(const char *name, int upper_index)
{
    file_buffer record;
    record.name = QString::fromLatin1(name);
    record.buffer = QByteArray(upper_index + 1, '\0');
    return record;
}

QString no_data_text(const QString &path)
{
    return QStringLiteral("The file holds no data for the chip; the buffer is unchanged./"
                          "文件中没有可装入芯片的数据, 缓冲区未改变。\r\n")
            + path;
}

template <class Hook, class... Args>
void call(const Hook &hook, Args &&...args)
{
    if (hook)
        hook(std::forward<Args>(args)...);
}

} // namespace

FileBuffers::FileBuffers(const MCU_info &selected_MCU, BufferControls &controls,
                         Prompter &prompter)
    : AP_file(named_buffer("AP_FILE", 0x12000)),
      data_file(named_buffer("Data_File", 0x8000)),
      selected_MCU_(selected_MCU),
      controls_(controls),
      prompter_(prompter)
{
}

void FileBuffers::get_file_load_options(file_buffer &record)
{
    const BufferSide side = side_of(record);
    const qint64 offset = leading_hex_value(trim_blanks(controls_.load_address_text(side)));
    record.load_offset = qint32(std::min<qint64>(offset, std::numeric_limits<qint32>::max()));
    record.clear_before_load = controls_.clear_before_load(side);
}

bool FileBuffers::open_file_into_buffer(const QString &path, file_buffer &record)
{
    if (path.isEmpty())
        return false;
    get_file_load_options(record);
    const bool program = record.is_program();
    const qint32 last_address =
        program ? selected_MCU_.ISP_end : selected_MCU_.ISP_end - selected_MCU_.ISP_start;
    if (record.load_offset > last_address) {
        prompter_.inform(QStringLiteral("Buffer Start Address Outrun the valid scope. \r\n")
                         + (program ? QStringLiteral("   缓冲区起始地址超出有效空间。")
                                    : QStringLiteral("        缓冲区起始地址超出有效空间。")));
        return false;
    }
    // Read first, so that a file that cannot be read leaves the buffer as it was; and load
    // into a copy, so that a file that yields no byte leaves it as it was too.
    const FileStamp stamp = FileStamp::of(path);
    QByteArray bytes;
    if (!read_file(path, program, bytes))
        return false;
    file_buffer loading = record;
    loading.read_stamp = stamp;
    loading.from_project = false;
    if (file_loaded && !loading.clear_before_load) {
        loading.buffer_start = std::min(loading.buffer_start, loading.file_start);
        loading.buffer_end = std::max(loading.buffer_end, loading.file_end);
    } else {
        loading.buffer.fill('\0');
        loading.holds_file_data = false;
        loading.buffer_start = loading.file_start = empty_range_start;
        loading.buffer_end = loading.file_end = 0;
    }

    const LoadOutcome outcome = load_file(path, bytes, loading);
    if (!outcome.stopped && !outcome.stored) {
        // A file that gives no byte (empty, no Intel HEX text, only an end record) must not
        // pass for loaded: the checksum and caption would name it while a download sent
        // what the buffer held before.
        prompter_.inform(no_data_text(path));
        return false;
    }
    call(hooks.deactivate_auto_increase);
    if (outcome.stopped) {
        clear_file_buffer('\0', record);
        file_loaded = false;
    } else {
        record = std::move(loading);
        controls_.show_checksum(side_of(record), outcome.checksum_text);
        file_loaded = true;
        if (!outcome.message.isEmpty())
            prompter_.inform(outcome.message, QStringLiteral("Open HEX file"));
    }

    controls_.tick_serial_numbers(BufferSide::program, false);
    controls_.tick_serial_numbers(BufferSide::data, false);
    call(hooks.read_auto_increase_settings);
    call(hooks.set_buffer_scroll, record);
    call(hooks.cheAuto_Increase_Click);
    record.loaded = !outcome.stopped;
    return record.loaded;
}

bool FileBuffers::read_file(const QString &path, bool program, QByteArray &bytes)
{
    RegularFileReading reading = read_regular_file(path, code_file_size_limit);
    if (reading.outcome == RegularFileReading::Outcome::read) {
        bytes = std::move(reading.bytes);
        return true;
    }
    const FileKindWords kind = program
        ? FileKindWords{QStringLiteral("program"), QStringLiteral("程序")}
        : FileKindWords{QStringLiteral("data"), QStringLiteral("数据")};
    prompter_.inform(refused_reading_text(reading, path, kind, code_file_size_limit));
    return false;
}

LoadOutcome FileBuffers::load_file(const QString &path, const QByteArray &bytes,
                                   file_buffer &record)
{
    const LoadTarget target{selected_MCU_, controls_.model_box_text(), last_AP_address(), path};
    if (path.toUpper().contains(QLatin1String(".HEX")) || is_hex_content(bytes))
        return parse_hex_file(bytes, record, target, prompter_);
    return load_bin_file(bytes, record, target);
}

// The last application address as the range box shows it: its last four hex digits.
qint32 FileBuffers::last_AP_address() const
{
    const QString shown = trim_blanks(controls_.shown_AP_end());
    return qint32(leading_hex_value((QStringLiteral("00000") + shown).right(4)));
}

void FileBuffers::clear_file_buffer(char fill, file_buffer &record)
{
    record.buffer.fill(fill);
    record.file_start = 0;
    record.file_end = 1023;
    record.buffer_start = 0;
    record.buffer_end = 1023;
    record.check_sum = 0;
    record.loaded = false;
    record.holds_file_data = false;
    record.from_project = false;
    if (record.is_program())
        file_loaded = false;
    call(hooks.fill_buffer_view, record);
    controls_.show_buffer_caption(side_of(record), buffer_caption(record));
    controls_.show_checksum(side_of(record), QString());
}
