/*
 * Finds the window's controls by object name among the descendants of one root widget, and reads
 * or writes their properties through the control_properties adapters. get and set both go through
 * control_with. When the control or its property is missing, it reports this to the process-wide
 * handler, or as a Qt warning when no handler is set, and the call then does nothing.
 */
#include "window/control_registry.h"
#include "platform/control_properties.h"

#include <QWidget>

namespace {

ControlRegistry::UnknownControlHandler &unknown_control_handler()
{
    // A function-local static shared by every registry, built on first use.
    static ControlRegistry::UnknownControlHandler handler;
    return handler;
}

void report(const QString &what)
{
    // An empty std::function tests false, so clearing the handler falls back to qWarning.
    if (unknown_control_handler())
        unknown_control_handler()(what);
    else
        qWarning("%s", qPrintable(what));
}

QString element_name(const QString &name, int index)
{
    // For example, name "optHexSend" with index 1 gives "optHexSend_1", and index -1 gives
    // "optHexSend".
    return index == -1 ? name : name + QLatin1Char('_') + QString::number(index);
}

} // namespace

ControlRegistry::ControlRegistry(QWidget *root) : root_(root) {}

void ControlRegistry::set_unknown_control_handler(UnknownControlHandler handler)
{
    unknown_control_handler() = std::move(handler);
}

QWidget *ControlRegistry::control(const QString &name, int index) const
{
    // An empty name, or an index below -1, finds nothing without searching.
    if (name.isEmpty() || index < -1)
        return nullptr;
    // findChild searches recursively by default and returns the first descendant with that object
    // name.
    return root_->findChild<QWidget *>(element_name(name, index));
}

bool ControlRegistry::has(const QString &name, int index) const
{
    return control(name, index) != nullptr;
}

QWidget *ControlRegistry::control_with(const QString &name, int index,
                                       const QString &property) const
{
    QWidget *found = control(name, index);
    if (!found) {
        report(QStringLiteral("The window has no control \"%1\".").arg(element_name(name, index)));
        return nullptr;
    }
    if (!has_control_property(found, property)) {
        report(QStringLiteral("The control \"%1\" has no property \"%2\".")
                   .arg(element_name(name, index), property));
        return nullptr;
    }
    return found;
}

QVariant ControlRegistry::get(const QString &name, int index, const QString &property) const
{
    const QWidget *found = control_with(name, index, property);
    // A failed lookup yields an invalid QVariant. toString turns it into an empty string and toInt
    // into 0.
    return found ? read_control_property(found, property) : QVariant();
}

void ControlRegistry::set(const QString &name, int index, const QString &property,
                          const QVariant &value)
{
    if (QWidget *found = control_with(name, index, property))
        write_control_property(found, property, value);
}
