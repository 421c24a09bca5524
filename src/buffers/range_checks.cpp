#include "buffers/range_checks.h"
#include "platform/hex_text.h"
#include "platform/vb_number.h"
#include "records/mcu_family.h"

#include <algorithm>

namespace {

const QString CRLF = QStringLiteral("\r\n");
const QString over_scope_cleared = QStringLiteral("文件超出最大有效空间, 超出的部分已被清除。");
const QString over_scope_lost =
    QStringLiteral("    File over the valid scope.\r\n文件超出有效空间, 超出的部分已丢失。");

// Whether any byte from first to last (inclusive; parts outside the buffer are skipped) is
// not 0, and clearing such a stretch.
bool any_data(const file_buffer &record, qint64 first, qint64 last)
{
    first = std::max<qint64>(first, 0);
    last = std::min<qint64>(last, record.upper_index());
    for (qint64 a = first; a <= last; ++a)
        if (record.buffer.at(a) != 0)
            return true;
    return false;
}

void clear_bytes(file_buffer &record, qint64 first, qint64 last)
{
    first = std::max<qint64>(first, 0);
    last = std::min<qint64>(last, record.upper_index());
    for (qint64 a = first; a <= last; ++a)
        record.buffer[a] = 0;
}

void clear_above(file_buffer &record, qint64 last_kept)
{
    clear_bytes(record, last_kept + 1, record.upper_index());
}

// The two models whose application area and data memory leave a hole up to 7FFF.
bool is_88JT(const QString &device)
{
    return device == QLatin1String("QVX32K88JT+") || device == QLatin1String("QVX32WN88JT+");
}

// Family-4 models with a separate data-flash area; the data record is checked here too.
LoadOutcome check_data_flash_model(file_buffer &record, const MCU_info &m)
{
    const qint32 last = record.is_program() ? m.ISP_end : m.ISP_end - m.ISP_start;
    LoadOutcome outcome;
    outcome.checksum_text = checksum_text(record.check_sum, !record.is_program());
    if (record.file_end > last) {
        record.file_end = last;
        clear_above(record, last);
        outcome.message = over_scope_cleared + CRLF + CRLF + QStringLiteral("               按确定继续");
    }
    return outcome;
}

// Families 3, 4 and 6: the gap between the application and the ISP area is cleared, data in
// the ISP area (their data memory) is noted, and everything past the ISP area is cleared.
LoadOutcome check_split_model(file_buffer &record, const MCU_info &m, bool hex_file)
{
    QString gap, data, over;
    if (any_data(record, m.AP_end + 1, m.ISP_start - 1))
        gap = QStringLiteral("无效区间 ") + hex_text(m.AP_end + 1) + QStringLiteral(" -- ")
            + hex_text(m.ISP_start - 1) + QStringLiteral(" 中有数据, 这些数据已被清除。") + CRLF;
    clear_bytes(record, m.AP_end + 1, m.ISP_start - 1);
    const bool data_memory_used = hex_file ? any_data(record, m.ISP_start, m.ISP_end)
                                           : record.file_end > m.ISP_start;
    if (data_memory_used)
        data = QStringLiteral("Data Memory 空间有数据。") + CRLF;
    if (record.file_end > m.ISP_end) {
        over = over_scope_cleared + CRLF;
        record.file_end = m.ISP_end;
        clear_above(record, m.ISP_end);
    }

    LoadOutcome outcome;
    qsizetype width = 0;
    for (const QString &note : {gap, data, over}) {
        if (note.isEmpty())
            continue;
        outcome.message += note + CRLF;
        width = std::max(width, note.size());
    }
    outcome.checksum_text = checksum_text(record.check_sum);
    if (!outcome.message.isEmpty())
        outcome.message += CRLF + QString(int(round_half_even(width / 2.0)), QLatin1Char(' '))
            + QStringLiteral("按确定继续。");
    return outcome;
}

// Families 0, 1 and 2, HEX file.
LoadOutcome check_hex_common(file_buffer &record, const LoadTarget &t)
{
    const MCU_info &m = t.model;
    const qint32 E = t.last_AP_address;
    const bool family2 = has_data_memory_behind_AP(m.family);
    bool over = false;
    bool data = false;
    bool over_limit = false;
    if (record.file_end >= m.AP_limit) {
        over = over_limit = true;
        record.file_end = m.AP_limit - 1;
    }
    if (!m.range_flag && record.file_end > E) {
        if (family2) {
            data = true;
        } else {
            record.file_end = E;
            over = true;
        }
    }
    if (family2 && is_88JT(t.device)) {
        // Bytes past the chip's memory are as lost as those in the hole, and said so.
        over = over_limit || any_data(record, E + 1, 0x7FFF);
        data = any_data(record, 0x8000, m.AP_limit - 1);
        clear_bytes(record, E + 1, 0x7FFF);
    } else if (family2) {
        data = data || any_data(record, E + 1, m.AP_limit - 1);
    } else if (!over) {
        over = any_data(record, E + 1, m.AP_limit - 1);
    }
    // The notice says the excess is lost: it leaves the buffer too.
    if (over && !family2)
        clear_above(record, E);
    else if (over && over_limit)
        clear_above(record, m.AP_limit - 1);

    LoadOutcome outcome;
    record.file_start = record.load_offset;
    if (over) {
        outcome.message = over_scope_lost;
        record.file_end = m.ISP_end;
    }
    if (data) {
        if (!outcome.message.isEmpty())
            outcome.message += CRLF + CRLF;
        outcome.message += QStringLiteral(" Data Memory contain datas.\r\n  Data Memory 空间有数据。");
    }
    outcome.checksum_text = checksum_text(record.check_sum);
    if (!outcome.message.isEmpty())
        outcome.message += CRLF + CRLF + QStringLiteral("       按确定继续。");
    return outcome;
}

// Families 0, 1 and 2, binary file.
LoadOutcome check_bin_common(file_buffer &record, const LoadTarget &t)
{
    const MCU_info &m = t.model;
    const qint32 E = t.last_AP_address;
    bool over = false;
    bool data = false;
    bool hole = false;
    bool past_memory = false;
    if (m.range_flag) {
        if (record.file_end > E) {
            over = true;
            record.file_end = E;
        }
    } else if (has_data_memory_behind_AP(m.family)) {
        data = record.file_end > E;
        // Past the chip's memory, as for a HEX file: the excess is lost, not sent to the chip.
        past_memory = record.file_end >= m.AP_limit;
    } else {
        if (record.file_end > E) {
            over = true;
            record.file_end = E;
        }
        clear_bytes(record, E + 1, m.data_start - 1);
    }
    // The notice says the excess is lost: it leaves the buffer too.
    if (over)
        clear_above(record, E);
    if (past_memory) {
        // Cut the range too: the download sends up to its end, and zeros past the memory are
        // bytes for addresses the chip does not have. The hole models keep their file_end
        // below, so the cut must happen here.
        clear_above(record, m.AP_limit - 1);
        record.file_end = m.AP_limit - 1;
    }
    const bool model_88JT = is_88JT(t.device);
    if (model_88JT) {
        const qint32 s = record.file_start;
        const qint32 e = record.file_end;
        data = s > 0x7FFF || e > 0x7FFF;
        hole = (s > E && s < 0x8000) || (e > E && e < 0x8000) || (s <= E && e > 0x7FFF);
        clear_bytes(record, E + 1, 0x7FFF);
    }

    LoadOutcome outcome;
    if (hole || over || past_memory) {
        outcome.message = over_scope_lost;
        if (!model_88JT)
            record.file_end = m.ISP_end;
    }
    if (data) {
        if (!outcome.message.isEmpty())
            outcome.message += CRLF + CRLF;
        outcome.message +=
            QStringLiteral("   Data Memory contain datas.\r\n     Data Memory 空间有数据。");
    }
    outcome.checksum_text = checksum_text(record.check_sum);
    if (!outcome.message.isEmpty())
        outcome.message += CRLF + CRLF + QStringLiteral("         按确定继续。");
    return outcome;
}

} // namespace

QString checksum_text(qint32 check_sum, bool bare)
{
    return hex_text(check_sum, 7) + (bare ? QStringLiteral("H") : QStringLiteral("H       "));
}

LoadOutcome check_loaded_range(file_buffer &record, const LoadTarget &target, bool hex_file)
{
    const MCU_info &m = target.model;
    if (has_data_flash_area(m))
        return check_data_flash_model(record, m);
    if (has_data_memory_in_ISP_area(m.family))
        return check_split_model(record, m, hex_file);
    return hex_file ? check_hex_common(record, target) : check_bin_common(record, target);
}
