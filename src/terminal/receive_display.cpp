#include "terminal/receive_display.h"

#include <utility>

namespace {

// How many bytes at the end of bytes begin a UTF-8 sequence that is not complete yet.
qsizetype incomplete_tail(const QByteArray &bytes)
{
    const qsizetype n = bytes.size();
    for (qsizetype i = n - 1; i >= 0 && i >= n - 3; --i) {
        const auto byte = quint8(bytes[i]);
        if ((byte & 0xC0) == 0x80)
            continue; // a continuation byte: its lead stands further back
        const qsizetype needed = byte >= 0xF8 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return n - i < needed ? n - i : 0;
    }
    return 0;
}

// How many of the first bytes continue a character that began before them (at most three).
qsizetype continuation_bytes_at_start(const QByteArray &bytes)
{
    qsizetype n = 0;
    while (n < 3 && n < bytes.size() && (quint8(bytes[n]) & 0xC0) == 0x80)
        ++n;
    return n;
}

const QChar replacement_character(QChar::ReplacementCharacter);

} // namespace

QString hex_display_text(const QByteArray &bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    QString text;
    text.reserve(bytes.size() * 3);
    for (const char byte : bytes) {
        text += QLatin1Char(digits[quint8(byte) >> 4]);
        text += QLatin1Char(digits[quint8(byte) & 0x0F]);
        text += QLatin1Char(' ');
    }
    return text;
}

QString DebugReceiveDisplay::pass_text(const QByteArray &bytes, bool hex_display, bool gap_follows)
{
    QString text;
    if (hex_display) {
        after_cr_ = false;
        after_gap_ = after_gap_ && bytes.isEmpty(); // hex shows what follows a gap as it is
        text = hex_display_text(std::exchange(held_, QByteArray()) + bytes);
    } else {
        text = decode(bytes);
    }
    if (gap_follows) {
        if (!held_.isEmpty())
            text += replacement_character;
        held_.clear();
        after_gap_ = true;
    }
    return text;
}

QString DebugReceiveDisplay::decode(const QByteArray &bytes)
{
    QByteArray all = std::exchange(held_, QByteArray()) + bytes;
    QString text;
    if (after_gap_ && !all.isEmpty()) {
        after_gap_ = false;
        const qsizetype rest_of_a_character = continuation_bytes_at_start(all);
        if (rest_of_a_character > 0)
            text += replacement_character;
        all.remove(0, rest_of_a_character);
    }
    held_ = all.right(incomplete_tail(all));
    all.chop(held_.size());
    const QString decoded = QString::fromLocal8Bit(all);
    text.reserve(text.size() + decoded.size());
    for (const QChar c : decoded) {
        if (c == QLatin1Char('\n') && after_cr_) {
            after_cr_ = false;
            continue;
        }
        after_cr_ = c == QLatin1Char('\r');
        text += after_cr_ ? QChar(QLatin1Char('\n')) : c;
    }
    return text;
}
