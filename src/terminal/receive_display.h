#pragma once
#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Each byte as two capital hex digits and a blank: 41 42 0D 0A gives "41 42 0D 0A ".
QString hex_display_text(const QByteArray &bytes);

// The receive box texReceive never grows far: when it holds more than receive_box_limit
// characters before a pass appends, it keeps only its last receive_box_keep characters.
constexpr qsizetype receive_box_limit = 65000;
constexpr qsizetype receive_box_keep = 30720;

// How many characters to remove from the front of a box of `length` characters before a
// pass appends (0: none).
constexpr qsizetype receive_box_cut(qsizetype length)
{
    return length > receive_box_limit ? length - receive_box_keep : 0;
}

// Turns the bytes of each display pass into the text appended to the receive box, in hex or
// as text. The text is decoded in the locale's encoding (UTF-8 on Linux), and the decoder is
// kept across passes: the first bytes of a character whose rest has not come yet wait for the
// next pass, so a character split over two reads is shown whole. A hex pass shows such
// waiting bytes first. CR LF, a lone CR and a lone LF each give one line break ("\n"), also
// when the CR and the LF come in different passes.
//
// When bytes were dropped after a pass's bytes (gap_follows), the rest of a character waiting
// for its end will never come, and the next pass may begin inside a character: each such
// piece shows as one U+FFFD, so that no character is shown that was never sent.
class DebugReceiveDisplay {
public:
    QString pass_text(const QByteArray &bytes, bool hex_display, bool gap_follows = false);

private:
    QString decode(const QByteArray &bytes);

    QByteArray held_;       // the start of a character whose rest has not come yet
    bool after_cr_ = false; // the last character shown was a CR: an LF now adds nothing
    bool after_gap_ = false; // bytes were dropped before the next ones
};
