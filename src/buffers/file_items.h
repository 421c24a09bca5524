#pragma once
#include <QByteArray>
#include <QList>

// The items of a text file as the HEX reader takes them: a line, or the part of a line up to
// a comma, without leading and trailing blanks. Lines end with CR LF, LF or CR; empty items
// (blank lines) are left out, and so is a UTF-8 signature at the start.
QList<QByteArray> file_items(const QByteArray &bytes);
