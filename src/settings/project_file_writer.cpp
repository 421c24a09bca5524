/*
 * Serializes project contents to the CR LF text format, and computes the image sums and extents
 * used both in writing and in reading. write_project_file emits the version line, the items, the
 * options, the program sum, END and the program hex, then the optional data block, each sum taken
 * from its image's bytes.
 */
#include "platform/vb_number.h"
#include "settings/project_file_text.h"

namespace {

const QByteArray line_end = QByteArrayLiteral("\r\n");

// "key: " and the sum with the blank that stands for its sign: two blanks before the digits.
QByteArray sum_line(const char *key, const QByteArray &image)
{
    return QByteArray(key) + ": " + vb_str(project_image_sum(image)).toUtf8();
}

QByteArray hex_pairs(const QByteArray &image)
{
    // toHex gives two lowercase digits per byte; uppercased, byte 0xAB is written "AB".
    return image.toHex().toUpper();
}

QString one_line(QString value)
{
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return value;
}

void append_entries(QByteArray &text, const QVector<ProjectEntry> &entries)
{
    for (const ProjectEntry &entry : entries)
        text += (entry.key + QStringLiteral(": ") + one_line(entry.value)).toUtf8() + line_end;
}

} // namespace

QByteArray write_project_file(const ProjectFileContents &contents)
{
    QByteArray text = project_file_version_line.toUtf8() + line_end;
    append_entries(text, contents.project_items);
    append_entries(text, contents.option_values);
    text += sum_line("buffer_check_sum", contents.program_image) + line_end;
    text += "END" + line_end;
    text += hex_pairs(contents.program_image);
    if (contents.data_image) {
        text += line_end;
        text += "Data_File_Begin:" + line_end;
        text += sum_line("data_buffer_check_sum", *contents.data_image) + line_end;
        text += hex_pairs(*contents.data_image) + line_end;
        text += "Data_File_End" + line_end;
    }
    return text;
}

qint32 project_image_sum(const QByteArray &image)
{
    qint32 sum = 0;
    // Bytes are widened as unsigned, so 0xFF adds 255, not -1.
    for (char byte : image)
        sum += static_cast<unsigned char>(byte);
    return sum;
}

QByteArray project_image(const QByteArray &buffer, qint32 buffer_end)
{
    // buffer_end + 1 bytes from address 0; an end of -1 or below gives an empty image, and left
    // stops at the buffer's size.
    return buffer.left(qMax(buffer_end + 1, 0));
}
