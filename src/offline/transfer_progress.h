#pragma once
#include <QString>
#include <QtGlobal>

// How far a transfer to the offline board got: the window's ProgressBar1 and labKbyte.
class TransferProgress {
public:
    virtual ~TransferProgress() = default;
    // Sets the bar's range and shows the bar and the label.
    virtual void show_progress(qint32 minimum, qint32 maximum) = 0;
    virtual void set_value(qint32 value) = 0;
    virtual void set_caption(const QString &caption) = 0;
    // Hides the bar and the label.
    virtual void hide_progress() = 0;
};
