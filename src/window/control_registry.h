#pragma once
#include "platform/control_access.h"

class QWidget;

// The window's controls by name and array index, found among the descendants of one root
// widget: index -1 is the control named "Name", index n the array element named "Name_n".
// Properties go through the adapters of control_properties.h.
class ControlRegistry : public ControlAccess {
public:
    explicit ControlRegistry(QWidget *root);

    // The control, or nullptr when no descendant carries the name.
    QWidget *control(const QString &name, int index = -1) const;

    bool has(const QString &name, int index = -1) const override;
    QVariant get(const QString &name, int index, const QString &property) const override;
    void set(const QString &name, int index, const QString &property,
             const QVariant &value) override;

private:
    QWidget *root_;
};
