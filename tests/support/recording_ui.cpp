/*
 * Records each prompt and answers from the script. Without a script it answers Ok for an Ok-only
 * box and Yes otherwise. The pane's lines split its content on CRLF.
 */
#include "support/recording_ui.h"

PromptAnswer RecordingPrompter::ask(const QString &text, PromptButtons buttons,
                                    PromptAnswer default_answer, const QString &title,
                                    PromptIcon icon)
{
    Q_UNUSED(default_answer);
    shown.append({text, buttons, title, icon});
    if (!scripted.isEmpty())
        return scripted.takeFirst();
    return buttons == PromptButtons::Ok ? PromptAnswer::Ok : PromptAnswer::Yes;
}

QStringList RecordingPrompter::texts() const
{
    QStringList out;
    for (const Shown &s : shown)
        out << s.text;
    return out;
}

QStringList RecordingMessagePane::lines() const
{
    QStringList out = content.split(QStringLiteral("\r\n"));
    // append_line puts CRLF before each line, so "\r\nA\r\nB" splits into "", "A", "B" and the
    // leading empty piece is dropped.
    if (!out.isEmpty() && out.first().isEmpty())
        out.removeFirst();
    return out;
}
