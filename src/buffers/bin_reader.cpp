/*
 * Decides whether file bytes are Intel HEX text by their first items, and copies a binary file's
 * bytes into a code buffer from the load offset. The loaded range is then passed to the range
 * checks.
 */
#include "buffers/file_loader.h"
#include "buffers/file_items.h"
#include "buffers/range_checks.h"

bool is_hex_content(const QByteArray &bytes)
{
    const QList<QByteArray> items = file_items(bytes);
    if (items.isEmpty())
        return false;
    for (int i = 0; i < 3; ++i) {
        // The index is capped at the last item, so a file with two items tests its second item
        // twice.
        const QByteArray &item = items.at(std::min<qsizetype>(i, items.size() - 1));
        if (!item.startsWith(':'))
            return false;
    }
    return true;
}

LoadOutcome load_bin_file(const QByteArray &bytes, file_buffer &record, const LoadTarget &target)
{
    record.file_start = record.load_offset;
    qint64 address = record.load_offset;
    quint32 sum = 0;
    bool stored = false;
    for (const char byte : bytes) {
        // The sum is taken before the range test, so the byte that ends the loop still counts in
        // the checksum.
        sum += quint8(byte);
        if (!record.holds(address))
            break;
        record.buffer[address] = byte;
        record.holds_file_data = true;
        stored = true;
        ++address;
    }
    record.check_sum = qint32(sum);
    record.file_end = qint32(address - 1);
    LoadOutcome outcome = check_loaded_range(record, target, false);
    outcome.stored = stored;
    return outcome;
}
