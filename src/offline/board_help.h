#pragma once
#include <QString>
#include <QVector>

class Prompter;

// The offline board's help ("详细帮助"): three message boxes shown one after the other, each
// with its own title and only an OK button.
struct BoardHelpPage {
    QString title;
    QString text; // lines joined by CR LF
};

// The pages in the order they are shown.
QVector<BoardHelpPage> board_help_pages();

// The help button "详细帮助": the pages one after the other, each a message box with its own
// title and only OK; nothing else changes.
void com_TJXZ_help_Click(Prompter &prompter);
