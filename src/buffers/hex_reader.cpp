#include "buffers/file_items.h"
#include "buffers/file_loader.h"
#include "buffers/range_checks.h"
#include "platform/hex_digit.h"
#include "platform/prompter.h"
#include "platform/quoted_text.h"
#include "platform/vb_number.h"

#include <QVector>

#include <algorithm>
#include <limits>

namespace {

// The value of up to two characters read as hexadecimal; a character that is not a hex digit
// ends the number, and none gives 0.
int hex_pair(const QByteArray &text, qsizetype pos)
{
    int value = 0;
    for (qsizetype i = pos; i < pos + 2 && i < text.size(); ++i) {
        const int digit = hex_digit_value(uchar(text.at(i)));
        if (digit < 0)
            break;
        value = value * 16 + digit;
    }
    return value;
}

enum RecordType { data_record = 0, end_record = 1, segment_record = 2, start_segment = 3,
                  linear_record = 4, start_linear = 5 };

// One line: its bytes as the line's length gives them (the last is the checksum), and whether
// it is a sound record.
struct HexLine {
    QVector<int> bytes;
    bool good = false;

    // Address field, type and data, when the line is long enough to carry them.
    bool has_fields() const { return bytes.size() >= 5; }
    int type() const { return bytes.at(3); }
    int data_count() const { return int(bytes.size()) - 5; }
    int data(int j) const { return bytes.at(4 + j); }
};

HexLine decode(const QByteArray &item)
{
    const QByteArray rest = item.mid(1);
    const qint64 n = round_half_even(rest.size() / 2.0) - 2;
    HexLine line;
    for (qint64 i = 0; i <= n + 1; ++i)
        line.bytes << hex_pair(rest, 2 * i);
    if (!line.has_fields())
        return line;
    // Only the sum modulo 256 counts: an unsigned sum may wrap on a line of millions of
    // bytes, where a signed one would overflow.
    quint32 sum = 0;
    for (qint64 i = 0; i <= n; ++i)
        sum += quint32(line.bytes.at(i));
    const bool sum_ok = sum % 256 == quint32(256 - line.bytes.at(n + 1)) % 256;
    const bool length_ok = rest.size() == 2 * (line.bytes.at(0) + 5);
    const bool known_type = line.type() <= start_linear;
    line.good = sum_ok && length_ok && known_type;
    return line;
}

// The first three bad lines are shown; after the third the user goes on (no more reports)
// or stops the load.
class BadLineReport {
public:
    BadLineReport(Prompter &prompter, const QString &title) : prompter_(prompter), title_(title) {}

    // False when the user stops the load.
    bool report(const QByteArray &item)
    {
        if (count_ >= 3)
            return true;
        prompter_.inform(QStringLiteral("校验和错:\r\n\r\n")
                             + quoted_text(QString::fromLatin1(item.left(quoted_text_length + 1))),
                         title_);
        if (++count_ < 3)
            return true;
        return prompter_.ask(QStringLiteral("不再检测校验和, 继续加载文件请输入 Y\r\n\r\n"
                                            "中止加载文件, 立即返回请输入 N"),
                             PromptButtons::YesNo, PromptAnswer::No)
            == PromptAnswer::Yes;
    }

private:
    Prompter &prompter_;
    QString title_;
    int count_ = 0;
};

} // namespace

LoadOutcome parse_hex_file(const QByteArray &bytes, file_buffer &record, const LoadTarget &target,
                           Prompter &prompter)
{
    BadLineReport bad_lines(prompter, target.file_path);
    quint32 sum = 0;
    qint64 highest = 0;
    qint64 extended_base = 0; // from the last 02 or 04 record
    bool stored = false;
    for (const QByteArray &item : file_items(bytes)) {
        if (!item.startsWith(':'))
            continue;
        const HexLine line = decode(item);
        if (!line.good && !bad_lines.report(item)) {
            LoadOutcome stopped;
            stopped.stopped = true;
            return stopped;
        }
        if (!line.has_fields())
            continue;
        switch (line.type()) {
        case end_record: break;
        case data_record: {
            const qint64 base =
                line.bytes.at(1) * 256 + line.bytes.at(2) + qint64(record.load_offset) + extended_base;
            for (int j = 0; j < line.data_count(); ++j) {
                const qint64 address = base + j;
                sum += quint32(line.data(j));
                highest = std::max(highest, address);
                if (address <= target.model.data_end && record.holds(address)) {
                    record.buffer[address] = char(line.data(j));
                    record.holds_file_data = true;
                    stored = true;
                }
            }
            continue;
        }
        case segment_record:
        case linear_record:
            if (line.data_count() >= 2) {
                const qint64 value = line.data(0) * 256 + line.data(1);
                extended_base = line.type() == segment_record ? value * 16 : value << 16;
            }
            continue;
        default: continue; // start addresses, and types that were reported as bad
        }
        break; // the end-of-file record
    }
    record.check_sum = qint32(sum);
    record.file_end = qint32(std::min<qint64>(highest, std::numeric_limits<qint32>::max()));
    record.file_start = record.load_offset;
    LoadOutcome outcome = check_loaded_range(record, target, true);
    outcome.stored = stored;
    return outcome;
}
