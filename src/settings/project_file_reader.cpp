/*
 * Parses a project file's decoded text into a record of header entries and program and data
 * images, or a bilingual failure message. read_project_file splits the text into lines, finds END,
 * and checks the image lines against the buffer capacities and the data block's shape before
 * building anything. It then collects the colon lines before END as the header and parses each
 * image with its stated sum. The program's stated sum comes from the header, the data's from the
 * line after Data_File_Begin. A failure returns a fresh reading holding only the message, never a
 * partly filled record.
 */
#include "buffers/hex_field.h"
#include "platform/quoted_text.h"
#include "platform/vb_number.h"
#include "settings/old_project_format.h"
#include "settings/project_file_text.h"
#include "settings/project_text_decoding.h"

#include <QStringList>

#include <algorithm>

namespace {

// Splitting on LF and dropping one trailing CR accepts both CR LF and LF endings; text ending in a
// line end leaves an empty last line.
QStringList file_lines(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return lines;
}

int image_length(const QString &text)
{
    // Bytes a hex line yields: two characters a byte, a lone last digit counting as one, so 7
    // characters give 4 bytes.
    return int((text.size() + 1) / 2);
}

// Two characters a byte, read as far as they are hexadecimal digits.
ProjectImage parse_image(const QString &text, const QString &stated_sum)
{
    ProjectImage image;
    image.bytes.reserve(image_length(text));
    // Each step takes up to two characters; on an odd length the last step takes one.
    for (qsizetype at = 0; at < text.size(); at += 2)
        image.bytes.append(char(leading_hex_value(text.mid(at, 2))));
    image.sum = project_image_sum(image.bytes);
    // The stated text is read as a number and rounded to a whole one before it is compared with
    // the 32-bit sum.
    image.expected_sum = round_half_even(val(stated_sum));
    return image;
}

// The first matching entry's value, or an empty string when no header line has the key; keys
// compare case-sensitively.
QString first_value(const QVector<ProjectEntry> &header, const QString &key)
{
    for (const ProjectEntry &entry : header)
        if (entry.key == key)
            return entry.value;
    return QString();
}

// The stated program sum, from the entry that the opening's entry list holds for it.
QString stated_program_sum(const ProjectFileRecord &record)
{
    const QString key = QStringLiteral("buffer_check_sum");
    // An older file's header keeps its own labels, so its sum is looked up through
    // old_project_value rather than by the key directly.
    return record.version == ProjectFileVersion::older_format ? old_project_value(record.header, key)
                                                              : first_value(record.header, key);
}

ProjectFileReading failed(const QString &message)
{
    // Only the failure is set; the record stays default, and ok() turns false because every
    // message passed is non-empty.
    ProjectFileReading reading;
    reading.failure = message;
    return reading;
}

const QString no_end_message =
    QStringLiteral("The project file has no END line: it is damaged or not a project file./"
                   "工程文件缺少 END 行，文件已损坏或不是工程文件。");
const QString no_program_message =
    QStringLiteral("The project file holds no program code after its END line./"
                   "工程文件的 END 行之后没有应用程序代码。");
const QString incomplete_data_message =
    QStringLiteral("The data block of the project file ends before its data./"
                   "工程文件的数据块不完整，缺少数据。");

const QString two_models_message =
    QStringLiteral("The project file names two MCU models, %1 and %2: it is damaged./"
                   "工程文件中有两个不同的 MCU 型号：%1 和 %2，文件已损坏。");

// Of a current file whose MCU_Type lines name two models, the refusal: which one the file
// means cannot be known, and the model box and the applied model must agree. An older file's
// last model line counts, for the box and the model alike.
std::optional<QString> two_models_failure(const ProjectFileRecord &record)
{
    if (record.version == ProjectFileVersion::older_format)
        return std::nullopt;
    const QString key = QStringLiteral("MCU_Type");
    // Every MCU_Type entry is compared with the first, and the first differing one is reported:
    // "A", "A", "B" names A and B, while repeats of one model pass.
    const QString first = first_value(record.header, key);
    for (const ProjectEntry &entry : record.header)
        if (entry.key == key && entry.value != first)
            return two_models_message.arg(quoted_text(first), quoted_text(entry.value));
    return std::nullopt;
}

QString too_long_message(const char *english, const char *chinese, int capacity)
{
    // The capacity fills %1 in both languages, joined by a slash like the other messages.
    const QString bytes = QString::number(capacity);
    return QString::fromUtf8(english).arg(bytes) + QLatin1Char('/')
        + QString::fromUtf8(chinese).arg(bytes);
}

} // namespace

ProjectFileReading read_project_file(const QByteArray &bytes)
{
    const QStringList lines = file_lines(decode_project_text(bytes));
    const auto is_end = [](const QString &line) {
        return line.compare(QLatin1String("END"), Qt::CaseInsensitive) == 0;
    };
    // end_line is the index of the first END line, or lines.size() when there is none; only the
    // lines before it form the header.
    const qsizetype end_line = std::find_if(lines.cbegin(), lines.cend(), is_end) - lines.cbegin();
    if (end_line == lines.size())
        return failed(no_end_message);
    const qsizetype image_line = end_line + 1;
    // The program image must be the very next line; an empty line right after END counts as no
    // program.
    if (image_line == lines.size() || lines.at(image_line).isEmpty())
        return failed(no_program_message);
    const QString &program_text = lines.at(image_line);
    // The length is checked on the text before parsing, so an oversized image is refused before
    // any bytes are built.
    if (image_length(program_text) > project_program_capacity)
        return failed(too_long_message(
            "The program code of the project file is longer than the program buffer (%1 bytes).",
            "工程文件的应用程序代码超出程序缓冲区（%1 字节）。", project_program_capacity));

    // Trailing empty lines, or any other tail, are no data block.
    qsizetype marker = image_line + 1;
    // Empty lines between the program image and the marker are skipped; the marker line only has
    // to begin with the word.
    while (marker < lines.size() && lines.at(marker).isEmpty())
        ++marker;
    const bool has_data = marker < lines.size()
        && lines.at(marker).startsWith(QLatin1String("Data_File_Begin"));
    if (has_data) {
        // The data image sits two lines after the marker, past the sum line; a missing or empty
        // line there means the block is cut.
        if (marker + 2 >= lines.size() || lines.at(marker + 2).isEmpty())
            return failed(incomplete_data_message);
        if (image_length(lines.at(marker + 2)) > project_data_capacity)
            return failed(too_long_message(
                "The data image of the project file is longer than the data buffer (%1 bytes).",
                "工程文件的数据超出数据缓冲区（%1 字节）。", project_data_capacity));
    }

    ProjectFileReading reading;
    ProjectFileRecord &record = reading.record;
    // lines is never empty here, since an END line was found in it.
    record.version = project_file_version(lines.first());
    for (qsizetype line = 0; line < end_line; ++line)
        if (const std::optional<ProjectEntry> entry = split_project_line(lines.at(line)))
            record.header.append(*entry);
    // Checked once the header is gathered and before any image is parsed.
    if (const std::optional<QString> failure = two_models_failure(record))
        return failed(*failure);
    record.program = parse_image(program_text, stated_program_sum(record));
    if (has_data) {
        // The sum line's key is not examined.
        const std::optional<ProjectEntry> sum = split_project_line(lines.at(marker + 1));
        // A sum line without a colon gives no stated text; a mismatch is recorded in the image and
        // left to the opening.
        record.data = parse_image(lines.at(marker + 2), sum ? sum->value : QString());
    }
    return reading;
}
