#pragma once
#include "window/main_layout.h"

#include <QList>
#include <QSize>

class QPlainTextEdit;
class QTabBar;
class QWidget;

// The widgets that the window's arrangement places, found once by name, and the two steps
// between them and the pure computation of main_layout.h: measuring the sizes the texts need,
// and placing every widget at its rectangle.
class WindowLayout {
public:
    // window holds the step frames, the counter row, both strips and their pages.
    explicit WindowLayout(QWidget *window);

    // Takes the sizes from the widgets as they are drawn now (the window's font set): the
    // design sizes they were built with, the left column as wide as its texts need, the tab
    // rows, and the message pane's least height. Run once, before the first arrangement.
    void measure();
    bool measured() const { return measured_; }
    const LayoutSizes &sizes() const { return sizes_; }

    // W and H of the rules for the window's client size, and back.
    static LayoutInput input_for(QSize client, bool window_shrunk, UpperPage page);
    static QSize client_size(const TwipsSize &outer);

    // Places every widget at its rectangle; a rectangle with a negative size is skipped, its
    // widget keeps its place. The bands the upper strip lies over are hidden rather than
    // covered: behind it they would still take the focus and paint through.
    void apply(const MainLayout &layout);

    // The row of the beep and the Re-Download pause (Frame16) across the options page, at its
    // left edge; its top stays where the option panel put it for the family.
    void place_Frame16();

private:
    QWidget *window_;
    QList<QWidget *> left_column_; // the step frames and the counter row's two labels
    QTabBar *TabStrip2_;
    QTabBar *TabStrip1_;
    QWidget *Picture1_;
    QPlainTextEdit *textMsg_;
    LayoutSizes sizes_;
    bool measured_ = false;
};
