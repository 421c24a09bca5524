#include "window/text_starts.h"

#include <QLineEdit>

void keep_text_starts_in_view(QWidget *window)
{
    for (QLineEdit *box : window->findChildren<QLineEdit *>()) {
        // A text the user types is his to scroll; one the program sets is shown from its start.
        QObject::connect(box, &QLineEdit::textChanged, box, [box] {
            if (!box->isModified() && !box->hasFocus())
                box->setCursorPosition(0);
        });
        QObject::connect(box, &QLineEdit::editingFinished, box, [box] {
            if (!box->hasFocus())
                box->setCursorPosition(0);
        });
    }
}
