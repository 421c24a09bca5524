#pragma once
#include <QString>
#include <QtGlobal>

// The download's progress: the bar ProgressBar1 and the kilobyte label labKbyte beside it.
class ProgressDisplay {
public:
    virtual ~ProgressDisplay() = default;
    // show_progress_bar "DOWN LOAD": places the bar beside the label, across the download
    // buttons, and shows it.
    virtual void show_progress_bar() = 0;
    // show_progress_bar "HIDE": hides the bar and empties the label.
    virtual void hide_progress_bar() = 0;
    // The bar's scale; the bar's value, which lies within the scale; the label's text.
    virtual void set_scale(qint32 minimum, qint32 maximum) = 0;
    virtual void set_value(qint32 value) = 0;
    virtual void set_caption(const QString &caption) = 0;
};
