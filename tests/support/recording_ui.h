#pragma once
#include "platform/beeper.h"
#include "platform/message_pane.h"
#include "platform/prompter.h"

#include <QList>
#include <QStringList>

// Test doubles for the user-facing interfaces: they record what the code showed and answer
// questions from a script.
class RecordingPrompter : public Prompter {
public:
    struct Shown {
        QString text;
        PromptButtons buttons;
        QString title;
        PromptIcon icon;
    };
    QList<Shown> shown;
    QList<PromptAnswer> scripted; // answers handed out in order; Yes/Ok once they run out

    PromptAnswer ask(const QString &text, PromptButtons buttons, PromptAnswer default_answer,
                     const QString &title, PromptIcon icon) override;
    QStringList texts() const;
};

class RecordingMessagePane : public MessagePane {
public:
    QString content;
    void append_line(const QString &line) override { content += QStringLiteral("\r\n") + line; }
    void append_text(const QString &text) override { content += text; }
    void clear() override { content.clear(); }
    void set_text(const QString &text) override { content = text; }
    QString text() const override { return content; }
    void scroll_to_end() override {}
    QStringList lines() const;
};

class CountingBeeper : public Beeper {
public:
    int count = 0;
    void beep() override { ++count; }
};
