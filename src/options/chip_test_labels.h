#pragma once
#include <QString>

class QWidget;

// The result labels LabLock_0 to _13, _15 and _16 of the chip-test page: 0, 15 and 16 carry
// fixed notes and are shown, 1 to 13 are hidden until a chip reports itself.
void build_LabLock(QWidget *Frame4);

// The result labels of the chip-test page by index, as the listing of a chip's options sets
// them; the window implements it. Positions are twips inside the page.
class ChipTestLabels {
public:
    virtual ~ChipTestLabels() = default;
    virtual void set_label_caption(int index, const QString &caption) = 0;
    virtual void place_label(int index, double top, double left, double width) = 0;
    virtual void show_label(int index, bool shown) = 0;
    virtual void enable_label(int index, bool enabled) = 0;
};
