#pragma once
#include <QByteArray>
#include <QString>

// The user-code bytes: what makes a running application jump into its boot loader, typed as
// hexadecimal text. Both the user-code command and the ISP-DEMO download send them.
//
// The text, without its leading and trailing blanks, is cut into tokens of two characters,
// blanks being dropped in front of each; a token is read as a hexadecimal number up to its
// first character that is no digit ("3 " is 03, "C" at the end is 0C, "GG" is 00). A token
// whose first character comes before "0" in the character set (a control character, the
// blank, ! " # $ % & ' ( ) * + , - . /) is dropped whole: in "12,34" the token ",3" goes, so
// the bytes are 12 04. A line break counts as CR LF, a token of its own, so rows of pairs
// keep their pairs and a closing line break sends nothing. At most one byte more than half
// the text's length is taken. A text that yields no byte gives no bytes.
QByteArray user_code_bytes(const QString &text);

// The line settings text of a group of four list texts ("38400", "Even", "8", "1" give
// "38400,E,8,1"): the baud text, the first character of the parity text, the data bits and
// the stop bits, each without leading and trailing blanks.
QString port_settings_text(const QString &baud, const QString &parity, const QString &data_bits,
                           const QString &stop_bits);
