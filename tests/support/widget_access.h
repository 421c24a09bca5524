#pragma once
#include <QLineEdit>
#include <QStyleOption>
#include <QTabBar>

// What widgets know of their own painting and keep protected: the style options they paint
// with, a tab's size hint, a line edit's cursor rectangle. Naming such a member through a
// derived class gives a pointer to the widget's own member, so the checker uses what Qt (or a
// subclass's override) really computes instead of a copy of it.

// The options the widget hands its style.

template <class Widget, class Option>
Option style_option(const Widget *widget)
{
    struct Access : Widget {
        using Widget::initStyleOption;
    };
    using Init = void (Widget::*)(Option *) const;
    Option option;
    (widget->*static_cast<Init>(&Access::initStyleOption))(&option);
    return option;
}

inline QStyleOptionTab tab_style_option(const QTabBar *bar, int index)
{
    struct Access : QTabBar {
        using QTabBar::initStyleOption;
    };
    using Init = void (QTabBar::*)(QStyleOptionTab *, int) const;
    QStyleOptionTab option;
    (bar->*static_cast<Init>(&Access::initStyleOption))(&option, index);
    return option;
}

// The size the tab asks for to show its whole text.
inline QSize tab_size_hint(const QTabBar *bar, int index)
{
    struct Access : QTabBar {
        using QTabBar::tabSizeHint;
    };
    return (bar->*(&Access::tabSizeHint))(index);
}

// Where the cursor is drawn, in the line edit's coordinates, after its text has scrolled.
inline QRect line_edit_cursor_rect(const QLineEdit *edit)
{
    struct Access : QLineEdit {
        using QLineEdit::cursorRect;
    };
    return (edit->*(&Access::cursorRect))();
}
