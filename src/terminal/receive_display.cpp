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

QString DebugReceiveDisplay::pass_text(const QByteArray &bytes, bool hex_display)
{
    if (!hex_display)
        return decode(bytes);
    after_cr_ = false;
    return hex_display_text(std::exchange(held_, QByteArray()) + bytes);
}

QString DebugReceiveDisplay::decode(const QByteArray &bytes)
{
    QByteArray all = std::exchange(held_, QByteArray()) + bytes;
    held_ = all.right(incomplete_tail(all));
    all.chop(held_.size());
    const QString decoded = QString::fromLocal8Bit(all);
    QString text;
    text.reserve(decoded.size());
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
