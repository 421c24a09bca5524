#include "buffers/file_items.h"

namespace {

bool is_blank(char c)
{
    return c == ' ' || c == '\t';
}

bool ends_item(char c)
{
    return c == '\r' || c == '\n' || c == ',';
}

} // namespace

QList<QByteArray> file_items(const QByteArray &bytes)
{
    QList<QByteArray> items;
    const qsizetype size = bytes.size();
    // A UTF-8 signature in front of the first line belongs to the text file, not to its item.
    qsizetype pos = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (pos < size) {
        while (pos < size && is_blank(bytes.at(pos)))
            ++pos;
        const qsizetype start = pos;
        while (pos < size && !ends_item(bytes.at(pos)))
            ++pos;
        qsizetype end = pos;
        while (end > start && is_blank(bytes.at(end - 1)))
            --end;
        if (end > start)
            items << bytes.mid(start, end - start);
        if (pos < size && bytes.at(pos) == '\r' && pos + 1 < size && bytes.at(pos + 1) == '\n')
            ++pos;
        ++pos; // past the comma or line end
    }
    return items;
}
