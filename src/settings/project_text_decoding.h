#pragma once
#include <QByteArray>
#include <QString>

// The text of a project file's bytes. Files are written as UTF-8; one that is not valid UTF-8
// was written on a Chinese system in its own 8-bit code page and is read as GB18030, or as
// Latin-1 where this Qt has no GB18030. Decoding never fails; a UTF-8 byte-order mark is
// dropped.
QString decode_project_text(const QByteArray &bytes);
