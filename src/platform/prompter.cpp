/*
 * Shows the prompter's questions as a modal QMessageBox over the active window and maps Qt's
 * buttons back to a PromptAnswer.
 */
#include "platform/prompter.h"
#include "platform/app_info.h"

#include <QApplication>
#include <QMessageBox>

PromptAnswer MessageBoxPrompter::ask(const QString &text, PromptButtons buttons,
                                     PromptAnswer default_answer, const QString &title,
                                     PromptIcon icon)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(title.isEmpty() ? QString::fromLatin1(app_name) : title);
    box.setText(text);
    if (icon == PromptIcon::Exclamation)
        box.setIcon(QMessageBox::Warning); // Qt's exclamation mark
    if (buttons == PromptButtons::Ok) {
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        // An Ok box answers Ok however it was closed.
        return PromptAnswer::Ok;
    }
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    // Only No as default_answer makes No the default; Ok or Yes makes Yes the default.
    box.setDefaultButton(default_answer == PromptAnswer::No ? QMessageBox::No : QMessageBox::Yes);
    // Anything other than Yes reads as No.
    return box.exec() == QMessageBox::Yes ? PromptAnswer::Yes : PromptAnswer::No;
}
