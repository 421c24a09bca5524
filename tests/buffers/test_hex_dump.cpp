/*
 * Checks the hex view's drawing functions without a window: how many rows fit a box height in
 * twips, the text draw_hex_rows builds (two empty lines, then per row a six-digit address and
 * sixteen bytes), the highlight span it gives a field of bytes, and the mapping from a caret
 * position back to a byte digit or a byte. Each row line is 60 characters: a blank, six address
 * digits and three blanks (10), sixteen bytes of two digits and a blank (48), then CR LF, so byte
 * k's first digit sits at column 10 + 3k. Data-driven slots add their columns and rows in the
 * _data slot and fetch them in the matching slot.
 */
#include "buffers/hex_dump.h"

#include <QtTest>

namespace {

// Four characters long, so the first row's line begins at position 4.
const QString top = QStringLiteral("\r\n\r\n"); // the two empty lines under the headers

// A buffer whose byte at each address is the address's low byte.
QByteArray ramp(int size)
{
    QByteArray bytes(size, '\0');
    // char(i) wraps past 255, so each byte is the address's low byte.
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i);
    return bytes;
}

QString row_of(const char *address, const char *bytes)
{
    // Builds one row line: a blank, the address, three blanks, the byte text, CR LF.
    return QStringLiteral(" %1   %2\r\n").arg(QLatin1String(address), QLatin1String(bytes));
}

} // namespace

class TestHexDump : public QObject {
    Q_OBJECT
private slots:
    void rows_of_a_box_data();
    void rows_of_a_box();
    void dump_text();
    void highlight_data();
    void highlight();
    void snapping_to_a_digit_data();
    void snapping_to_a_digit();
    void the_byte_under_a_digit_data();
    void the_byte_under_a_digit();
};

void TestHexDump::rows_of_a_box_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("rows");
    QTest::newRow("1185 twips") << 1185 << 6;
    // Half rows round to the even count: 4.5 becomes 4 and 5.5 becomes 6.
    QTest::newRow("873 twips: 4.5 to the even 4") << 873 << 4;
    QTest::newRow("1067 twips: 5.5 to the even 6") << 1067 << 6;
    QTest::newRow("the design box") << 3755 << 19;
}

void TestHexDump::rows_of_a_box()
{
    QFETCH(int, height);
    QFETCH(int, rows);
    QCOMPARE(hex_view_rows(height), rows);
}

void TestHexDump::dump_text()
{
    QByteArray buffer(0x1300, '\0');
    for (int i = 0; i < 16; ++i)
        buffer[0x1230 + i] = char(i);
    buffer[0x1240] = '\xAB';
    // `first` inside a row draws from the row's first byte; the last row ends with its last
    // byte; then the row limit.
    const HexDrawing drawing = draw_hex_rows(buffer, 0x1235, 0x1241, 6, 0, 0);
    QCOMPARE(drawing.text,
             top + row_of("001230", "00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F ")
                 + row_of("001240", "AB 00 "));
    // A limit of one row stops the drawing even though the range goes on to 0x12FF.
    QCOMPARE(draw_hex_rows(buffer, 0x1230, 0x12FF, 1, 0, 0).text,
             top + row_of("001230", "00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F "));
    // Bytes the buffer does not hold are blank.
    QCOMPARE(draw_hex_rows(ramp(0x12), 0x10, 0x13, 4, 0, 0).text,
             top + row_of("000010", "10 11       "));
    // A field of zero bytes is never drawn.
    QVERIFY(!draw_hex_rows(buffer, 0x1230, 0x1241, 6, 0, 0).field_drawn);
}

void TestHexDump::highlight_data()
{
    QTest::addColumn<int>("address"); // of the field's last byte
    QTest::addColumn<int>("bytes");
    QTest::addColumn<int>("first");
    QTest::addColumn<bool>("drawn");
    QTest::addColumn<int>("row");     // the drawn row, counted from 0, the highlight starts in
    QTest::addColumn<int>("column");  // the character of that row's line it starts at
    QTest::addColumn<int>("length");

    // From 0xFFC0 the row 0xFFF0 is row 3; the field 0xFFF8 to 0xFFFF starts at byte 8, column 10
    // + 3 * 8 = 34, and spans 8 * 3 - 1 = 23 characters.
    QTest::newRow("the defaults: 8 bytes up to FFFF") << 0xFFFF << 8 << 0xFFC0 << true << 3 << 34 << 23;
    // 0xFFC to 0x1003 starts at byte 12 of row 3, column 46; the span is 14 to the row's end with
    // CR LF, 10 for the next prefix and 11 for four bytes, 35 in all.
    QTest::newRow("crossing a row end") << 0x1003 << 8 << 0xFC0 << true << 3 << 46 << 35;
    // A field starting a row is highlighted from the previous row's line end, column 58: 2 + 10 +
    // 23 = 35 characters.
    QTest::newRow("beginning a row") << 0x1007 << 8 << 0xFC0 << true << 3 << 58 << 35;
    // No previous row exists here, so no field is drawn.
    QTest::newRow("first byte is the first drawn") << 0x1007 << 8 << 0x1000 << false << 0 << 0 << 0;
    QTest::newRow("one byte") << 0x25 << 1 << 0 << true << 2 << 25 << 2;
}

void TestHexDump::highlight()
{
    QFETCH(int, address);
    QFETCH(int, bytes);
    QFETCH(int, first);
    QFETCH(bool, drawn);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, length);
    // The ramp holds 0x12001 bytes, so every address up to the last drawn one is present.
    const HexDrawing drawing = draw_hex_rows(ramp(0x12001), first, 0x12000, 19, address, qint16(bytes));
    QCOMPARE(drawing.field_drawn, drawn);
    if (!drawn)
        return;
    // Each row line is 60 characters, after the four of the empty lines.
    QCOMPARE(drawing.sel_start, top.size() + 60 * row + column);
    QCOMPARE(drawing.sel_length, length);
    // The field's bytes, less the blank after the last; a line change and the next row's
    // address prefix in between when it crosses a row end.
    QStringList field;
    for (int a = address - bytes + 1; a <= address; ++a)
        field << QStringLiteral("%1").arg(a & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
    const QString shown = drawing.text.mid(drawing.sel_start, drawing.sel_length);
    // The regex removes CR LF and the next row's prefix of 12 characters, so a span across rows
    // compares equal to the plain byte list.
    QCOMPARE(QString(shown).remove(QRegularExpression("\r\n [0-9A-F]{6}   ")), field.join(' '));
}

void TestHexDump::snapping_to_a_digit_data()
{
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("selected"); // -1: nothing, the caret at the end

    const int line0 = top.size(); // where the first row's line begins
    QTest::newRow("in the empty lines") << 0 << line0 + 10;
    QTest::newRow("in the address column") << line0 + 3 << line0 + 10;
    QTest::newRow("on a first digit") << line0 + 13 << line0 + 13;
    QTest::newRow("on a second digit") << line0 + 14 << line0 + 14;
    QTest::newRow("on the blank between bytes") << line0 + 15 << line0 + 16;
    QTest::newRow("after a row's last byte: the next row's first") << line0 + 57 << line0 + 60 + 10;
    QTest::newRow("at the end") << line0 + 120 << -1;
}

void TestHexDump::snapping_to_a_digit()
{
    QFETCH(int, caret);
    QFETCH(int, selected);
    // Two rows of bytes 0 to 0x1F: the text is 4 + 120 characters.
    const QString text = draw_hex_rows(ramp(0x100), 0, 0xFF, 2, 0, 0).text;
    const TextSelection snapped = snap_to_byte_digit(text, caret);
    // A caret past the last digit snaps to the text's end with an empty selection.
    if (selected < 0) {
        QCOMPARE(snapped.start, int(text.size()));
        QCOMPARE(snapped.length, 0);
    } else {
        QCOMPARE(snapped.start, selected);
        QCOMPARE(snapped.length, 1);
    }
}

void TestHexDump::the_byte_under_a_digit_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("address"); // -1: no byte
    QTest::addColumn<int>("value");

    const int line0 = top.size();
    QTest::newRow("first digit of the first byte") << line0 + 10 << 0x1230 << 0x30;
    QTest::newRow("second digit of the first byte") << line0 + 11 << 0x1230 << 0x30;
    QTest::newRow("first row, last byte") << line0 + 55 << 0x123F << 0x3F;
    QTest::newRow("a later row") << line0 + 60 + 14 << 0x1241 << 0x41;
    QTest::newRow("an address digit") << line0 + 4 << -1 << 0;
    QTest::newRow("a blank") << line0 + 12 << -1 << 0;
    QTest::newRow("the empty lines") << 1 << -1 << 0;
    // Position 58 is the CR ending the first row.
    QTest::newRow("a line end") << line0 + 58 << -1 << 0;
}

void TestHexDump::the_byte_under_a_digit()
{
    QFETCH(int, position);
    QFETCH(int, address);
    QFETCH(int, value);
    // The ramp makes each byte's value its address's low byte, so the value column repeats the
    // address's last two digits.
    const QString text = draw_hex_rows(ramp(0x1300), 0x1230, 0x12FF, 2, 0, 0).text;
    const std::optional<ShownByte> shown = shown_byte_at(text, position);
    // A position on no byte digit gives no result.
    QCOMPARE(shown.has_value(), address >= 0);
    if (shown) {
        QCOMPARE(shown->address, address);
        QCOMPARE(int(shown->value), value);
    }
}

QTEST_MAIN(TestHexDump)
#include "test_hex_dump.moc"
