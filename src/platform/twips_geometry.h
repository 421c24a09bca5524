#pragma once
#include "platform/twips.h"

#include <QWidget>

// A rectangle in twips relative to the container, as the window is designed.
struct TwipsRect {
    double left;
    double top;
    double width;
    double height;
};

// Places a widget at a design rectangle, each edge converted once to pixels.
inline void place(QWidget *widget, const TwipsRect &rect)
{
    widget->setGeometry(twips_to_px(rect.left), twips_to_px(rect.top), twips_to_px(rect.width),
                        twips_to_px(rect.height));
}
