/*
 * Builds the hex dump text and reads positions back out of it. draw_hex_rows lays out the rows and
 * works out where the serial-number field's highlight falls. snap_to_byte_digit finds the next
 * digit to select, and shown_byte_at turns a digit back into an address and a value. Both read the
 * same column layout that the constants below fix, and no state is kept between calls.
 */
#include "buffers/hex_dump.h"
#include "buffers/hex_field.h"
#include "platform/hex_text.h"
#include "platform/vb_number.h"

#include <algorithm>

namespace {

constexpr int line_twips = 194;
constexpr int address_end = 7; // the three blanks after the address begin here
constexpr int first_digit = 10;

const QString line_end = QStringLiteral("\r\n");

QString byte_text(const QByteArray &buffer, qint64 address)
{
    if (address < 0 || address >= buffer.size())
        return QStringLiteral("  ");
    return hex2(quint8(buffer.at(address)));
}

QChar char_at(const QString &text, int position)
{
    return position >= 0 && position < text.size() ? text.at(position) : QChar();
}

// The five characters around position: two before, the one at it, two after. A byte's digit
// stands between blanks with its partner; a CR LF pair, which stands between blanks too, is
// told apart by its control codes.
bool on_byte_digit(const QString &text, int position)
{
    if (position < 2)
        return false;
    const QChar blank = QLatin1Char(' ');
    QChar w[5];
    for (int i = 0; i < 5; ++i)
        w[i] = char_at(text, position - 2 + i);
    const bool first_of_pair = w[1] == blank && w[2] != blank && w[3] != blank && w[4] == blank;
    const bool second_of_pair = w[0] == blank && w[1] != blank && w[2] != blank && w[3] == blank;
    // Null characters past the text, and the CR (13) and LF (10) of a line end, all fall below 15.
    // For a second digit, w[3] is the blank after it and passes. The six-digit address never
    // matches, since a pair needs exactly two non-blanks between blanks.
    return (first_of_pair || second_of_pair) && w[2].unicode() >= 15 && w[3].unicode() >= 15;
}

} // namespace

int hex_view_rows(double box_height_twips)
{
    // Example: the view's 3755 twips give 3755 / 194 = 19.36, so 19 rows.
    return int(round_half_even(box_height_twips / line_twips));
}

HexDrawing draw_hex_rows(const QByteArray &buffer, qint64 first, qint64 last, int rows,
                         qint32 field_address, qint16 field_bytes)
{
    HexDrawing drawing;
    drawing.text = line_end + line_end;
    const qint64 before_field = qint64(field_address) - field_bytes;
    qint64 row = (first / 16) * 16;
    // Example: first 0x25 with 19 rows starts at row 0x20 and stops at 0x20 + 304 - 1 = 0x14F, or
    // at last if that is lower. Zero rows or fewer leave only the two empty lines.
    const qint64 end = std::min(row + 16 * qint64(rows) - 1, last);
    while (row <= end) {
        QString line = QLatin1Char(' ') + hex_text(row, 6) + QStringLiteral("   ");
        const qint64 row_end = std::min(row + 15, end);
        for (qint64 address = row; address <= row_end; ++address) {
            line += byte_text(buffer, address) + QLatin1Char(' ');
            if (address == before_field) {
                drawing.field_drawn = true;
                // This is taken after the byte's digits and blank are on the line. It therefore
                // points at the next byte's first digit, or at the CR when before_field ends its
                // row.
                drawing.sel_start = qint32(drawing.text.size() + line.size());
                const bool crosses_row_end = before_field % 16 + field_bytes > 15;
                // Example: before_field in column 15 with a 2-byte field gives 3 * 2 - 1 = 5, plus
                // 12 for the CR LF, the next row's blank, address and three blanks: 17 in all.
                drawing.sel_length = 3 * field_bytes - 1 + (crosses_row_end ? 12 : 0);
            }
        }
        row = row_end + 1;
        drawing.text += line + line_end;
    }
    return drawing;
}

TextSelection snap_to_byte_digit(const QString &text, int caret)
{
    for (int position = std::max(caret, 0); position < text.size(); ++position)
        if (on_byte_digit(text, position))
            return {position, 1};
    return {int(text.size()), 0};
}

std::optional<ShownByte> shown_byte_at(const QString &text, int position)
{
    if (position < 0 || position >= text.size())
        return std::nullopt;
    int line_start = position;
    while (line_start > 0 && text.at(line_start - 1) != QLatin1Char('\n'))
        --line_start;
    const int column = position - line_start;
    const int byte = (column - first_digit) / 3;
    // A remainder of 2 is the blank after a byte. Column 58, the CR, gives byte 16 and is refused
    // too.
    if (column < first_digit || (column - first_digit) % 3 == 2 || byte > 15)
        return std::nullopt;
    const QString line = text.mid(line_start, first_digit + 3 * byte + 2);
    if (line.size() < first_digit + 3 * byte + 2 || line.at(0) != QLatin1Char(' ')
        || line.mid(address_end, 3) != QStringLiteral("   "))
        return std::nullopt;
    const std::optional<qint64> row = hex_value(line.mid(1, 6));
    // A byte drawn as two blanks is not hex, so nothing is returned. Example: column 13 gives byte
    // 1, whose digits are columns 13 and 14, at address row + 1.
    const std::optional<qint64> value = hex_value(line.mid(first_digit + 3 * byte, 2));
    if (!row || !value)
        return std::nullopt;
    return ShownByte{qint32(*row + byte), quint8(*value)};
}

bool is_hex_key(QChar key)
{
    const char16_t c = key.unicode();
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
