#pragma once
#include "platform/file_stamp.h"

#include <QByteArray>
#include <QString>

// A code image with the file that filled it: the program image ("AP_FILE", by chip address)
// or the data image ("Data_File", by offset from the model's ISP_start).
struct file_buffer {
    QString name;
    qint32 file_start = 0;   // load address of the last file
    qint32 file_end = 0;     // last address of the last file, after the range checks
    qint32 buffer_start = 0; // lowest address filled since the buffer was emptied
    qint32 buffer_end = 0;   // highest address filled since then
    QByteArray buffer;       // indices 0 to the upper index
    qint32 check_sum = 0;    // sum of the data bytes of the last file
    qint32 load_offset = 0;  // where the next (or last) file is placed
    bool clear_before_load = false;
    bool loaded = false;
    bool holds_file_data = false; // a file put at least one byte here since it was emptied
    bool from_project = false;    // the image came from a project file: no file to read anew
    FileStamp read_stamp;         // the last file read into it, as it was before the read

    // The highest index of buffer.
    qint32 upper_index() const { return qint32(buffer.size()) - 1; }
    // The program side; every other name is the data side.
    bool is_program() const { return name.toUpper() == QLatin1String("AP_FILE"); }
    bool holds(qint64 address) const { return address >= 0 && address < buffer.size(); }
};

// The address of an empty range: the first load's range replaces it through min and max.
inline constexpr qint32 empty_range_start = 0x10FFFF;
