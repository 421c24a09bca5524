/*
 * Forwards each progress call of a transfer to the download's progress display. Showing the bar
 * first sets its scale and puts its value back to the minimum, so a new transfer never starts from
 * an earlier transfer's position.
 */
#pragma once
#include "offline/transfer_progress.h"
#include "platform/progress_display.h"

// A transfer's progress on the download's bar and kilobyte label.
class TransferOnDisplay : public TransferProgress {
public:
    explicit TransferOnDisplay(ProgressDisplay &display) : display_(display) {}
    void show_progress(qint32 minimum, qint32 maximum) override
    {
        display_.set_scale(minimum, maximum);
        display_.set_value(minimum);
        display_.show_progress_bar();
    }
    void set_value(qint32 value) override { display_.set_value(value); }
    void set_caption(const QString &caption) override { display_.set_caption(caption); }
    void hide_progress() override { display_.hide_progress_bar(); }

private:
    ProgressDisplay &display_;
};
