#pragma once
#include "platform/message_pane.h"

class QPlainTextEdit;

// The message pane over the window's text box textMsg. Its text reads with CR LF line ends,
// as every line is appended as CR LF followed by the line.
class TextMsgPane : public MessagePane {
public:
    explicit TextMsgPane(QPlainTextEdit *textMsg);

    void append_line(const QString &line) override;
    void append_text(const QString &text) override;
    void clear() override;
    void set_text(const QString &text) override;
    QString text() const override;
    void scroll_to_end() override;

private:
    QPlainTextEdit *textMsg_;
};
