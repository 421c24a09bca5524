#include "support/fake_controls.h"

bool FakeControls::has(const QString &name, int index) const
{
    return controls_.contains({name, index});
}

QVariant FakeControls::get(const QString &name, int index, const QString &property) const
{
    return values_.value({name, index, property});
}

void FakeControls::set(const QString &name, int index, const QString &property,
                       const QVariant &value)
{
    register_control(name, index);
    values_.insert({name, index, property}, value);
}

void FakeControls::register_control(const QString &name, int index)
{
    controls_.insert({name, index});
}
