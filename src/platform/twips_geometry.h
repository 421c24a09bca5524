#pragma once
#include "platform/twips.h"

#include <QWidget>

// Places a widget at a design rectangle, each edge converted once to pixels.
inline void place(QWidget *widget, const TwipsRect &rect)
{
    widget->setGeometry(twips_to_px(rect.left), twips_to_px(rect.top), twips_to_px(rect.width),
                        twips_to_px(rect.height));
}
