/*
 * Turns the assistant's send text into bytes. Plain text goes out in the local 8-bit encoding and
 * is counted in characters. Hex text is first checked and then packed two characters at a time,
 * and the first bad character produces a refusal message.
 */
#include "terminal/debug_send.h"
#include "platform/hex_digit.h"
#include "platform/trim_blanks.h"

#include <QList>

#include <array>

namespace {

QString refusal_text(qsizetype position, uint character)
{
    return QStringLiteral("           第 ") + QString::number(position)
            + QStringLiteral(" 个字符有误: ") + QString::fromUcs4(std::array{char32_t(character)}.data(), 1)
            + QStringLiteral("  (计数包括空格数)\r\n\r\n")
            + QStringLiteral("请输入 HEX 格式数据: 0-9, A-F, a-f, 每 2 个字符之间隔 1 个空格，\r\n\r\n")
            + QStringLiteral("                如果自动发送已打开将会被关闭。");
}

DebugSend hex_send(const QString &text)
{
    DebugSend send;
    // Counted in characters as the user sees them, so a character outside the basic plane
    // is one position, not two.
    const QList<uint> characters = trim_blanks(text).toUcs4();
    // The whole text is checked before any byte is built, so a refused text yields no bytes at
    // all.
    for (qsizetype i = 0; i < characters.size(); ++i) {
        if (characters[i] != U' ' && hex_digit_value(characters[i]) < 0) {
            send.refusal = refusal_text(i + 1, characters[i]);
            return send;
        }
    }
    qsizetype at = 0;
    while (at < characters.size()) {
        // A token holds at most two characters, possibly a digit and a blank. For "1 2 3", the
        // tokens "1 ", "2 " and "3" give 01 02 03.
        const qsizetype token_end = qMin(at + 2, characters.size());
        int value = 0;
        for (qsizetype i = at; i < token_end; ++i)
            if (characters[i] != U' ')
                value = value * 16 + hex_digit_value(characters[i]);
        // Two hex digits give at most 0xFF, so the value always fits a byte.
        send.bytes.append(char(value));
        at = token_end;
        // Blanks after a token are skipped, so the next token starts at a digit.
        while (at < characters.size() && characters[at] == U' ')
            ++at;
    }
    send.count = send.bytes.size();
    return send;
}

} // namespace

DebugSend debug_send_bytes(const QString &text, bool hex)
{
    if (hex)
        return hex_send(text);
    DebugSend send;
    send.bytes = text.toLocal8Bit();
    // The count is taken from toUcs4, so a character outside the basic plane counts once, though
    // it may take several bytes.
    send.count = text.toUcs4().size();
    return send;
}

QString debug_hex_refusal_title()
{
    return QStringLiteral("串口调试助手:十六进制发送");
}
