#pragma once
#include "platform/progress_display.h"

class ControlAccess;

// The download's progress in the window: ProgressBar1 and labKbyte, placed in twips.
class ProgressPanel : public ProgressDisplay {
public:
    // controls must outlive the panel.
    explicit ProgressPanel(ControlAccess &controls);

    // The bar from twip 840, beside the label, to the right edge of the Re-Download button.
    void show_progress_bar() override;
    void hide_progress_bar() override;
    // Through 0..1 first, so that the new maximum never lies below the old minimum.
    void set_scale(qint32 minimum, qint32 maximum) override;
    void set_value(qint32 value) override;
    void set_caption(const QString &caption) override;

private:
    ControlAccess &controls_;
};
