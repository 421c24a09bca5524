#pragma once
#include "platform/control_properties.h"
#include "platform/twips_geometry.h"

#include <QString>

// Creates a control of the designed window: its object name, its place in twips inside the
// parent and, when given, its caption.
template <class Control>
Control *add_control(QWidget *parent, const char *name, const TwipsRect &rect,
                     const QString &caption = QString())
{
    auto *control = new Control(parent);
    control->setObjectName(QString::fromLatin1(name));
    place(control, rect);
    if (!caption.isNull())
        write_control_property(control, QStringLiteral("Caption"), caption);
    return control;
}
