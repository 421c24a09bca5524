#pragma once
#include "options/option_table.h"
#include "settings/project_entry.h"

#include <QVariant>
#include <QVector>

// Where a project file meets the option table: the project items (the project plane, whose
// rows name the controls of the file's item lines) and the option layout of the selected
// family (whose current values are the file's option lines).

// Writing: the project items in the plane's row order, each with the value its control shows
// now (project_item_text).
QVector<ProjectEntry> project_item_entries(const OptionTable &table);

// Writing: every option key in the order of option_keys with the current value that the
// selected family's layout keeps for it, empty when the layout lacks the key. The values are
// those of the last read_option_controls.
QVector<ProjectEntry> project_option_entries(const OptionTable &table);

// A project item's value as a file line holds it: a Boolean (an option button) as "True" or
// "False", a number (a check box) in decimal digits, a text as it is.
QString project_item_text(const QVariant &value);

// Reading: one control to set, through a property of the control interface.
struct ProjectControlSetting {
    OptionControl control;
    QString property; // "Text", "Caption", "Value" or "ListIndex"
    QVariant value;

    bool operator==(const ProjectControlSetting &other) const
    {
        return control.name == other.control.name && control.index == other.control.index
            && property == other.property && value == other.value;
    }
};

// Reading: what the entries of an opened project set, in the order to set them: for each
// entry from first_applied_position on whose key is not empty, the project item keyed so (the
// first such row) and then the row keyed so in the family's option layout. The watchdog
// prescaler's value becomes its list's position. A key that neither holds sets nothing.
QVector<ProjectControlSetting> project_control_settings(const QVector<ProjectEntry> &entry_list,
                                                        const OptionTable &table, int family);

// A file's value text for a control property: for "Value" the text "True" is 1, "False" 0 and
// any other text its leading number (0 when it has none); for "Text" and "Caption" the text.
QVariant project_property_value(const QString &property, const QString &text);
