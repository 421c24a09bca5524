#pragma once
#include "platform/control_access.h"

#include <QHash>
#include <QSet>

// A window stand-in for logic tests: control properties in a map keyed by (name, index,
// property). A control exists once any of its properties was set or it was registered;
// reading a property that was never set gives an invalid QVariant.
class FakeControls : public ControlAccess {
public:
    bool has(const QString &name, int index = -1) const override;
    QVariant get(const QString &name, int index, const QString &property) const override;
    void set(const QString &name, int index, const QString &property,
             const QVariant &value) override;

    void register_control(const QString &name, int index = -1);

private:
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
    QSet<QPair<QString, int>> controls_;
};
