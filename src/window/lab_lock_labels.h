#pragma once
#include "platform/result_labels.h"

class ControlAccess;

// The chip-test page's result labels LabLock_n as the window holds them.
class LabLockLabels : public ResultLabels {
public:
    // controls must outlive the labels.
    explicit LabLockLabels(ControlAccess &controls);

    void set_caption(int index, const QString &caption) override;
    void set_visible(int index, bool visible) override;
    void set_enabled(int index, bool enabled) override;
    void set_left(int index, double twips) override;
    void set_top(int index, double twips) override;
    void set_width(int index, double twips) override;
    double left(int index) const override;
    double top(int index) const override;

private:
    ControlAccess &controls_;
};
