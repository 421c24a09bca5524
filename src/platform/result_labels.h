#pragma once
#include <QString>

// The result labels LabLock_0 to LabLock_15 of the chip-test page, which report what a chip
// said about itself. Places are in twips; a label's place reads back as the window stored it.
class ResultLabels {
public:
    virtual ~ResultLabels() = default;
    virtual void set_caption(int index, const QString &caption) = 0;
    virtual void set_visible(int index, bool visible) = 0;
    virtual void set_enabled(int index, bool enabled) = 0;
    virtual void set_left(int index, double twips) = 0;
    virtual void set_top(int index, double twips) = 0;
    virtual void set_width(int index, double twips) = 0;
    virtual double left(int index) const = 0;
    virtual double top(int index) const = 0;
};
