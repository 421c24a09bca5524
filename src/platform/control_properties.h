#pragma once
#include <QString>
#include <QVariant>

class QWidget;

// The properties of one control by name ("Caption", "Text", "Value", "Min", "Max", "Visible",
// "Enabled", "Left", "Top", "Width", "Height"; letter case does not matter), through a small
// adapter per widget class:
// - Caption: the text of a button, check box, option button or label, the title of a frame.
// - Text: a line edit's text, a multi-line box's text with CR LF line ends, a combo box's
//   current text (a list-only combo box takes only a text it lists).
// - Value: a check box 0 or 1, an option button True or False (setting False clears it), a
//   scroll bar's or progress bar's position. Numbers, Booleans and their texts are accepted.
// - Min, Max: a progress bar's scale.
// - Visible, Enabled: the control's own flags, whatever its containers show.
// - Left, Top, Width, Height: twips relative to the container; a negative size is refused.
// A property that the widget lacks, or a value that does not convert, reads as an invalid
// QVariant and is not written. Writing has the effect of a user's change: the widget emits
// its changed signal when the value changes.
QVariant read_control_property(const QWidget *control, const QString &property);
// Whether the name is one of the properties above, and whether the control has it.
bool is_control_property(const QString &property);
bool has_control_property(const QWidget *control, const QString &property);
void write_control_property(QWidget *control, const QString &property, const QVariant &value);
