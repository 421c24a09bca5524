#include "offline/user_code.h"

#include "platform/trim_blanks.h"
#include "platform/vb_number.h"

namespace {

// The text box gives LF line breaks; the rule counts on CR LF ones, whose two characters form
// a token of their own and so leave the pairs of the next row intact.
QString with_crlf_line_breaks(const QString &text)
{
    QString crlf = text;
    crlf.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    crlf.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return crlf;
}

} // namespace

QByteArray user_code_bytes(const QString &text)
{
    QString rest = trim_blanks(with_crlf_line_breaks(text));
    const qsizetype most = rest.size() / 2 + 1;
    QByteArray bytes;
    while (bytes.size() < most) {
        const QString token = rest.left(2);
        rest = trim_blanks(rest.mid(2));
        if (token.isEmpty())
            break;
        if (token.at(0).unicode() < '0')
            continue; // a token led by a separator or a control character is no byte
        // Read as hexadecimal digits up to the first character that is none.
        bytes.append(char(quint8(val(QLatin1String("&H") + token))));
    }
    return bytes;
}

QString port_settings_text(const QString &baud, const QString &parity, const QString &data_bits,
                           const QString &stop_bits)
{
    return trim_blanks(baud) + QLatin1Char(',') + trim_blanks(parity).left(1) + QLatin1Char(',')
            + trim_blanks(data_bits) + QLatin1Char(',') + trim_blanks(stop_bits);
}
