#include "offline/user_code.h"

#include "platform/hex_digit.h"
#include "platform/trim_blanks.h"

#include <algorithm>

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
    // One pass over the text: `at` is where the rest of the text begins, `end` where it ends
    // once its trailing blanks are gone; the blanks in front of each token are stepped over.
    const QString crlf = with_crlf_line_breaks(text);
    qsizetype at = 0;
    qsizetype end = crlf.size();
    const auto blank = [&crlf](qsizetype i) { return crlf.at(i) == QLatin1Char(' '); };
    while (at < end && blank(at))
        ++at;
    while (end > at && blank(end - 1))
        --end;
    const qsizetype most = (end - at) / 2 + 1;
    QByteArray bytes;
    while (bytes.size() < most && at < end) {
        const QChar first = crlf.at(at);
        const int second = at + 1 < end ? hex_digit_value(crlf.at(at + 1).unicode()) : -1;
        at = std::min(at + 2, end);
        while (at < end && blank(at))
            ++at;
        if (first.unicode() < '0')
            continue; // a token led by a separator or a control character is no byte
        // Read as hexadecimal digits up to the first character that is none.
        const int high = hex_digit_value(first.unicode());
        if (high < 0)
            bytes.append('\0');
        else
            bytes.append(char(second < 0 ? high : high * 16 + second));
    }
    return bytes;
}

QString port_settings_text(const QString &baud, const QString &parity, const QString &data_bits,
                           const QString &stop_bits)
{
    return trim_blanks(baud) + QLatin1Char(',') + trim_blanks(parity).left(1) + QLatin1Char(',')
            + trim_blanks(data_bits) + QLatin1Char(',') + trim_blanks(stop_bits);
}
