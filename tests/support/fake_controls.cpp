/*
 * Backs FakeControls. Known object names come from window_control_names, and an indexed control's
 * object name is its name with "_index" appended. Every get and set first passes known(), which
 * reports an unknown control or property through report_unknown and refuses the access. Values
 * that were set live in values_, keyed by name, index and property.
 */
#include "support/fake_controls.h"
#include "platform/control_properties.h"
#include "support/unknown_control.h"
#include "support/window_control_names.h"

namespace {

QString object_name(const QString &name, int index)
{
    // Example: ("cmd", 3) gives "cmd_3", while index -1 gives the bare "cmd".
    return index == -1 ? name : name + QLatin1Char('_') + QString::number(index);
}

} // namespace

FakeControls::FakeControls()
    : report_unknown(fail_on_unknown_control),
      controls_(window_control_names.begin(), window_control_names.end())
{
}

bool FakeControls::has(const QString &name, int index) const
{
    return controls_.contains(object_name(name, index));
}

bool FakeControls::written(const QString &name, int index) const
{
    // The key also holds the property, so this is a linear scan in which any property of the
    // control counts.
    for (auto it = values_.keyBegin(); it != values_.keyEnd(); ++it)
        if (it->name == name && it->index == index)
            return true;
    return false;
}

bool FakeControls::known(const QString &name, int index, const QString &property) const
{
    if (!has(name, index)) {
        report_unknown(QStringLiteral("The window has no control \"%1\".")
                           .arg(object_name(name, index)));
        return false;
    }
    if (!is_control_property(property)) {
        report_unknown(QStringLiteral("The control \"%1\" has no property \"%2\".")
                           .arg(object_name(name, index), property));
        return false;
    }
    return true;
}

QVariant FakeControls::get(const QString &name, int index, const QString &property) const
{
    // A refused access and a never-set property both give an invalid QVariant.
    if (!known(name, index, property))
        return {};
    return values_.value({name, index, property});
}

void FakeControls::set(const QString &name, int index, const QString &property,
                       const QVariant &value)
{
    // A refused write stores nothing, so a later get of it still gives an invalid QVariant.
    if (known(name, index, property))
        values_.insert({name, index, property}, value);
}
