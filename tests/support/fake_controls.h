#pragma once
#include "platform/control_access.h"

#include <QHash>
#include <QSet>

#include <functional>

// A window stand-in for logic tests: control properties in a map keyed by (name, index,
// property). It has the controls of the built window (window_control_names.h). Reading a
// property that was never set gives an invalid QVariant. Any other name, or a name that is no property, is reported as the window's registry reports it: by default
// the test program ends.
class FakeControls : public ControlAccess {
public:
    FakeControls();

    bool has(const QString &name, int index = -1) const override;
    QVariant get(const QString &name, int index, const QString &property) const override;
    void set(const QString &name, int index, const QString &property,
             const QVariant &value) override;

    // Whether any property of the control was set.
    bool written(const QString &name, int index = -1) const;

    std::function<void(const QString &what)> report_unknown;

private:
    // Whether the control and the property are known; reports them when not.
    bool known(const QString &name, int index, const QString &property) const;

    struct Key {
        QString name;
        int index;
        QString property;
        bool operator==(const Key &other) const
        {
            return name == other.name && index == other.index && property == other.property;
        }
    };
    friend size_t qHash(const Key &key, size_t seed) noexcept
    {
        return qHashMulti(seed, key.name, key.index, key.property);
    }

    QHash<Key, QVariant> values_;
    QSet<QString> controls_; // object names
};
