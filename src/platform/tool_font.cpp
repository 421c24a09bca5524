/*
 * Makes the tool's font family the application default, keeping the current size, when the font
 * database lists it.
 */
#include "platform/tool_font.h"

#include <QApplication>
#include <QFontDatabase>

bool apply_tool_font(QApplication &app)
{
    const QString family = QString::fromLatin1(tool_font_family);
    if (!QFontDatabase::families().contains(family))
        return false;
    QFont font = app.font();
    font.setFamily(family);
    QApplication::setFont(font);
    return true;
}
