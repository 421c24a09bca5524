#include "window/control_registry.h"
#include "platform/control_properties.h"

#include <QWidget>

ControlRegistry::ControlRegistry(QWidget *root) : root_(root) {}

QWidget *ControlRegistry::control(const QString &name, int index) const
{
    if (name.isEmpty() || index < -1)
        return nullptr;
    const QString object_name =
        index == -1 ? name : name + QLatin1Char('_') + QString::number(index);
    return root_->findChild<QWidget *>(object_name);
}

bool ControlRegistry::has(const QString &name, int index) const
{
    return control(name, index) != nullptr;
}

QVariant ControlRegistry::get(const QString &name, int index, const QString &property) const
{
    const QWidget *found = control(name, index);
    return found ? read_control_property(found, property) : QVariant();
}

void ControlRegistry::set(const QString &name, int index, const QString &property,
                          const QVariant &value)
{
    if (QWidget *found = control(name, index))
        write_control_property(found, property, value);
}
