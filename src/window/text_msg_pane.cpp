/*
 * Adapts the text box textMsg to MessagePane. Appends go through a cursor of their own at the
 * document's end, while whole-text reads and writes go through the control-property helpers under
 * the name "Text".
 */
#include "window/text_msg_pane.h"
#include "platform/control_properties.h"

#include <QPlainTextEdit>
#include <QTextCursor>

TextMsgPane::TextMsgPane(QPlainTextEdit *textMsg) : textMsg_(textMsg) {}

void TextMsgPane::append_line(const QString &line)
{
    // The break goes before the line, so a line appended to an empty pane starts with CR LF.
    append_text(QStringLiteral("\r\n") + line);
}

void TextMsgPane::append_text(const QString &text)
{
    // A cursor of its own, so that appending leaves the caret and any selection alone.
    QTextCursor end(textMsg_->document());
    end.movePosition(QTextCursor::End);
    end.insertText(text);
}

void TextMsgPane::clear()
{
    textMsg_->clear();
}

void TextMsgPane::set_text(const QString &text)
{
    write_control_property(textMsg_, QStringLiteral("Text"), text);
}

QString TextMsgPane::text() const
{
    return read_control_property(textMsg_, QStringLiteral("Text")).toString();
}

void TextMsgPane::scroll_to_end()
{
    textMsg_->moveCursor(QTextCursor::End);
    textMsg_->ensureCursorVisible();
}
