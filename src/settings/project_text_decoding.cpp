#include "settings/project_text_decoding.h"

#include <QStringDecoder>

QString decode_project_text(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    // GB18030 comes with the ICU converters, which QStringConverter does not list by name.
    QStringDecoder gb18030("GB18030");
    if (gb18030.isValid())
        return gb18030.decode(bytes);
    return QString::fromLatin1(bytes);
}
