#include "settings/project_text_decoding.h"

#include <QStringDecoder>

QString decode_project_text(const QByteArray &bytes)
{
    // The mark goes before the encoding is chosen: an editor may put it in front of a file
    // whose text it left in the 8-bit code page, and kept there it would spoil the first line.
    const QByteArray utf8_mark("\xEF\xBB\xBF");
    const QByteArray text_bytes = bytes.startsWith(utf8_mark) ? bytes.mid(utf8_mark.size()) : bytes;
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString text = utf8.decode(text_bytes);
    if (!utf8.hasError())
        return text;
    // GB18030 comes with the ICU converters, which QStringConverter does not list by name.
    QStringDecoder gb18030("GB18030");
    if (gb18030.isValid())
        return gb18030.decode(text_bytes);
    return QString::fromLatin1(text_bytes);
}
