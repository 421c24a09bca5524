#pragma once
#include <QString>
#include <QVariant>

// Reading and writing a control's property by the control's name and array index, and the
// property's name: "Caption", "Text", "Value", "Min", "Max" (a progress bar's scale),
// "ListIndex" (a list's position, -1 for none), "Visible", "Enabled", "Left", "Top", "Width",
// "Height". Index -1 means a control that is not part of an array (object name "Name");
// index n >= 0 names the element "Name_n". Geometry is in twips. An unknown control or
// property has no effect: get returns an invalid QVariant, set does nothing.
class ControlAccess {
public:
    virtual ~ControlAccess() = default;
    virtual bool has(const QString &name, int index = -1) const = 0;
    virtual QVariant get(const QString &name, int index, const QString &property) const = 0;
    virtual void set(const QString &name, int index, const QString &property,
                     const QVariant &value) = 0;
};

// The property names, spelled once.
namespace control_property {
inline const QString Caption = QStringLiteral("Caption");
inline const QString Text = QStringLiteral("Text");
inline const QString Value = QStringLiteral("Value");
inline const QString ListIndex = QStringLiteral("ListIndex");
inline const QString Visible = QStringLiteral("Visible");
inline const QString Enabled = QStringLiteral("Enabled");
inline const QString Left = QStringLiteral("Left");
inline const QString Top = QStringLiteral("Top");
inline const QString Width = QStringLiteral("Width");
inline const QString Height = QStringLiteral("Height");
} // namespace control_property
