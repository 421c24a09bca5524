#pragma once
#include "records/file_buffer.h"
#include "records/mcu_info.h"

#include <QByteArray>
#include <QString>

class Prompter;

// Loading a file's bytes into a code buffer: the Intel HEX and the binary reader, each
// followed by the checks of the loaded range against the selected model. The caller reads the
// file and shows the outcome; the HEX reader asks its questions about bad lines itself.

// What the checks compare a load with.
struct LoadTarget {
    const MCU_info &model;  // the selected model
    QString device;         // the text of the model box txtDevice
    qint32 last_AP_address; // E: the last application address the range box shows
    QString file_path;      // titles the notices about bad lines
};

struct LoadOutcome {
    // The user stopped a HEX load: the record is to be emptied, nothing was checked.
    bool stopped = false;
    // The reader put at least one byte of the file into the buffer.
    bool stored = false;
    // The text for the record's checksum box.
    QString checksum_text;
    // The range-check notice, shown titled "Open HEX file"; empty when there is none.
    QString message;
};

// A file is Intel HEX when its first three items (lines, or parts of a line up to a comma)
// begin with ":"; a file of one or two items counts its last item again. An empty file is not.
bool is_hex_content(const QByteArray &bytes);

// Stores the bytes from record.load_offset on (a byte beyond the buffer ends the reading; it
// counts in the sum but is not stored), then checks the range.
LoadOutcome load_bin_file(const QByteArray &bytes, file_buffer &record, const LoadTarget &target);

// Reads Intel HEX records: 00 data, 01 end of file, 02 and 04 the segment and linear base of
// the following data, 03 and 05 (start addresses) ignored. A line whose checksum or length is
// wrong, or whose type is unknown, is reported for the first three such lines; then the user
// chooses to go on without further reports or to stop. Bad data lines are stored all the same.
LoadOutcome parse_hex_file(const QByteArray &bytes, file_buffer &record, const LoadTarget &target,
                           Prompter &prompter);

// "0001234H       ": the last seven hex digits of the sum, "H" and seven blanks; bare leaves
// out the blanks.
QString checksum_text(qint32 check_sum, bool bare = false);
