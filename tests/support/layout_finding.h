#pragma once
#include <QString>

class QWidget;

// One thing the layout check found: which widget, what kind of fault, the text concerned and
// the numbers that show it (logical pixels).
struct LayoutFinding {
    enum class Kind {
        CutOff,           // the text needs more room than its widget gives it
        StartScrolledOut, // a box not being edited shows its text without its start
        TabOutsideBar,    // a tab lies (partly) outside the tab bar's visible part
        Covered,          // a widget painted later covers the text's ink
        Outside,          // the widget is not inside its parent, which clips it
    };
    const QWidget *widget = nullptr;
    Kind kind = Kind::CutOff;
    QString text;
    QString detail;
    QString path; // object names from the checked window down to the widget

    QString toString() const;
};

QString kind_name(LayoutFinding::Kind kind);
