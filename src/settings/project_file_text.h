#pragma once
#include "settings/project_entry.h"
#include "settings/project_file_version.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <optional>

// A project file (".QVX") as text: a header of "key: value" lines, the program image's byte
// sum, "END", the program image as one line of hexadecimal pairs and, when a data file was
// loaded, a data block with the data image. Lines end in CR LF, except the program image line
// when no data block follows: the file then ends with its last digit.

// What a project file is written from.
struct ProjectFileContents {
    QVector<ProjectEntry> project_items; // the project items, in the project plane's row order
    QVector<ProjectEntry> option_values; // one per option key, in the order of option_keys
    QByteArray program_image;            // the program buffer from address 0 to buffer_end
    std::optional<QByteArray> data_image; // the data buffer from 0 to buffer_end, when loaded
};

// The file's bytes (UTF-8). Values are written as they are, except that a CR or LF in a value
// becomes a blank: a line end there would cut the line and shift every key after it.
QByteArray write_project_file(const ProjectFileContents &contents);

// The bytes of buffer from address 0 to buffer_end, as the file stores an image; an end past
// the buffer stops at its last byte.
QByteArray project_image(const QByteArray &buffer, qint32 buffer_end);

// The sum of an image's bytes (each 0 to 255) as a 32-bit signed total; no image that fits its
// buffer can make it overflow.
qint32 project_image_sum(const QByteArray &image);

// The highest number of bytes each image may hold: the program buffer covers addresses 0 to
// 0x12000, the data buffer 0 to 0x8000.
inline constexpr int project_program_capacity = 0x12001;
inline constexpr int project_data_capacity = 0x8001;

// The largest file an opening reads; a larger one is no project file and is refused unread.
// The largest project a save writes holds both images filling their buffers as hexadecimal
// pairs (2 x 0x12001 + 2 x 0x8001 = 212996 characters), and about sixty lines of keys, short
// values and two file names of at most 4096 bytes each (a Linux path): under 224 KB in all.
// 1 MiB leaves more than four times that, and reads in a blink.
inline constexpr qint64 project_file_size_limit = 1024 * 1024;
static_assert(project_file_size_limit
              > 4 * (2 * project_program_capacity + 2 * project_data_capacity + 2 * 4096));

// An image read back with its check: the sum of its bytes as 32-bit signed total, and the sum
// the file states for it (its value read as a number, rounded to the nearest whole number).
struct ProjectImage {
    QByteArray bytes; // from address 0; the buffer's range ends at bytes.size() - 1
    qint32 sum = 0;
    qint64 expected_sum = 0;

    bool sum_matches() const { return sum == expected_sum; }
};

// A project file as read.
struct ProjectFileRecord {
    ProjectFileVersion version = ProjectFileVersion::current;
    // The header lines that hold a colon, in file order: "VER", the items and options,
    // "buffer_check_sum" (of an older file, its own labels).
    QVector<ProjectEntry> header;
    ProjectImage program;
    std::optional<ProjectImage> data; // only when a data block follows the program image
};

// Reading either gives a record or, for a damaged file, the reason as a message in English and
// Chinese; then the file must change nothing. A sum that does not match is no failure of the
// reading: the record says so and the opening decides.
struct ProjectFileReading {
    QString failure;
    ProjectFileRecord record; // meaningful only when failure is empty

    bool ok() const { return failure.isEmpty(); }
};

// Reads a project file's bytes: UTF-8, or GB18030 (Latin-1 where that is missing) when they are
// not valid UTF-8, so the encoding never fails a reading. Lines may end in CR LF or LF.
//
// The header ends at the first line that reads "END" in any letter case; a header line
// without a colon is left out. The line after "END" is the program image: pairs of
// hexadecimal digits in either case, a pair that starts with no digit read as 0 and a last
// single digit as a byte of its own. A data block follows only when the next line that is not
// empty begins "Data_File_Begin"; its next line states the data sum after a colon, the one
// after that is the data image.
//
// Failures: no "END" line, no program image, an image longer than its buffer, a data block
// that stops before its image, and a current file whose "MCU_Type" lines name two models.
ProjectFileReading read_project_file(const QByteArray &bytes);

// What the opening shows when a sum does not match.
inline const QString program_checksum_message = QStringLiteral("应用程序代码校验和错。");
inline const QString data_checksum_message = QStringLiteral("数据文件校验和错。");
