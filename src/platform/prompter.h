#pragma once
#include <QString>

// Modal questions and notices (message boxes). Behind an interface so tests can record the
// exact texts and script the answers.
enum class PromptButtons { Ok, YesNo };
enum class PromptAnswer { Ok, Yes, No };
// The symbol beside the text; Exclamation for a failure the user must look at (a port lost or
// refused).
enum class PromptIcon { None, Exclamation };

class Prompter {
public:
    virtual ~Prompter() = default;
    // Shows text with the given buttons and icon and returns the answer. An empty title means
    // the application's name.
    virtual PromptAnswer ask(const QString &text, PromptButtons buttons = PromptButtons::Ok,
                             PromptAnswer default_answer = PromptAnswer::Ok,
                             const QString &title = QString(),
                             PromptIcon icon = PromptIcon::None) = 0;
    void inform(const QString &text, const QString &title = QString(),
                PromptIcon icon = PromptIcon::None)
    {
        ask(text, PromptButtons::Ok, PromptAnswer::Ok, title, icon);
    }
};

// The real prompter: QMessageBox, titled "QVX ISP" unless a title is given.
class MessageBoxPrompter : public Prompter {
public:
    PromptAnswer ask(const QString &text, PromptButtons buttons, PromptAnswer default_answer,
                     const QString &title, PromptIcon icon) override;
};
