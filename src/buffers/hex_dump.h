#pragma once
#include <QByteArray>
#include <QString>

#include <optional>

// The text of a hex view and the positions in it: values in, values out. Positions count the
// characters of the text from 0, each line end (CR LF) as two.
//
// The text begins with two empty lines (the header boxes lie over them); then one line per
// row of 16 bytes: a blank, the row's address in six hex digits, three blanks, and per byte
// its two hex digits and a blank; CR LF ends each line. A full line is 60 characters with its
// CR LF. A byte that the buffer does not hold is drawn as two blanks, so that it can neither
// be selected nor edited.

// How many rows a box shows: its height over the 194 twips of a line of text, to the nearest
// whole number (a half to the even one).
int hex_view_rows(double box_height_twips);

struct HexDrawing {
    QString text;
    // The byte before the serial-number field was drawn: the highlight below is valid.
    bool field_drawn = false;
    // The highlight over the field: from the first digit of its first byte over 3 characters
    // per byte, less the blank after the last, plus the 12 characters of a line change when
    // the field crosses a row end or begins a row.
    qint32 sel_start = 0;
    qint32 sel_length = 0;
};

// The rows from the row of `first` up to `last`, at most `rows` rows, with the highlight of a
// field of field_bytes bytes whose last byte is at field_address.
HexDrawing draw_hex_rows(const QByteArray &buffer, qint64 first, qint64 last, int rows,
                         qint32 field_address, qint16 field_bytes);

// The caret's snap: from caret on, the first position that holds a digit of a drawn byte, with
// that digit selected as an overwrite cursor; at the end of the text, nothing selected.
struct TextSelection {
    int start = 0;
    int length = 0;
};
TextSelection snap_to_byte_digit(const QString &text, int caret);

// The byte that a digit at position belongs to: the row's address plus the byte's column, and
// the value its two digits show. Nothing when position is not on a byte's digit (the address
// column, the blanks, the empty lines, a line end).
struct ShownByte {
    qint32 address = 0;
    quint8 value = 0;
};
std::optional<ShownByte> shown_byte_at(const QString &text, int position);

// '0' to '9', 'a' to 'f', 'A' to 'F'.
bool is_hex_key(QChar key);
