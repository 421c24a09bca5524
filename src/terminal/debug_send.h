#pragma once
#include <QByteArray>
#include <QString>
#include <QtGlobal>

// What one string send of the serial debugging assistant puts on the line. The port is opened
// (when closed) before the text is looked at; what follows depends only on the text and the
// mode, and is computed here.
struct DebugSend {
    QByteArray bytes; // written raw; empty: nothing goes out
    qint64 count = 0; // what send_count grows by: characters of a text, bytes of a hex text
    // Not empty: a hex text with a character that is no hex digit or blank. Show it with
    // debug_hex_refusal_title, stop both cyclic sends, send and count nothing.
    QString refusal;
};

// The bytes of debug_send_string for a text, sent as typed (hex false) or as hex bytes.
//
// A text goes out unchanged, blanks included, in the locale's encoding (UTF-8), and counts
// its characters (a Chinese character is one character and three bytes).
//
// A hex text loses its outer blanks first; nothing left means nothing happens. Then every
// character must be a blank or a hex digit of either case; the first other one refuses the
// text, naming its 1-based position in the trimmed text, blanks counted. A good text is cut
// into tokens from the front: the first two characters are a token, the rest loses its
// leading blanks and is cut again. A token is read as a hex number with its blank ignored,
// so "12 34 AB" and "1234AB" give 12 34 AB, "1 2 3" gives 01 02 03 and "123" gives 12 03.
// A text of any length is sent whole.
DebugSend debug_send_bytes(const QString &text, bool hex);

// The title of the refusal's message box.
QString debug_hex_refusal_title();
