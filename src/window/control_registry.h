#pragma once
#include "platform/control_access.h"

#include <functional>

class QWidget;

// The window's controls by name and array index, found among the descendants of one root
// widget: index -1 is the control named "Name", index n the array element named "Name_n".
// Properties go through the adapters of control_properties.h.
//
// A name that no control carries, and a property that the control lacks, are programming errors: get and set report them and have
// no effect. The tool reports them as warnings; tests install a handler that fails loudly.
class ControlRegistry : public ControlAccess {
public:
    explicit ControlRegistry(QWidget *root);

    using UnknownControlHandler = std::function<void(const QString &what)>;
    // For every registry of the process; an empty handler restores the warning.
    static void set_unknown_control_handler(UnknownControlHandler handler);

    // The control, or nullptr when no descendant carries the name.
    QWidget *control(const QString &name, int index = -1) const;

    bool has(const QString &name, int index = -1) const override;
    QVariant get(const QString &name, int index, const QString &property) const override;
    void set(const QString &name, int index, const QString &property,
             const QVariant &value) override;

private:
    // The control that has the property; nullptr, after the report, when there is none.
    QWidget *control_with(const QString &name, int index, const QString &property) const;

    QWidget *root_;
};
