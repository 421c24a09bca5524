/*
 * Maps the named properties of the control interface onto Qt widgets. A name is matched
 * case-insensitively to a Property, and reads and writes then go to a helper per property that
 * tries the widget classes in turn. Caption and Text are written as strings; every other value
 * first passes through number_or_boolean and is dropped when it yields no number. Geometry is
 * converted between twips and pixels. A widget kind that a property does not fit reads as an
 * invalid QVariant and ignores writes, and has_control_property builds on that.
 */
#include "platform/control_properties.h"
#include "platform/number_or_boolean.h"
#include "platform/twips.h"

#include <QAbstractSlider>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>

#include <cmath>
#include <optional>

namespace {

enum class Property {
    Caption, Text, Value, ListIndex, Min, Max, Visible, Enabled, Left, Top, Width, Height, Unknown
};

Property property_named(const QString &name)
{
    static const QHash<QString, Property> names = {
        {QStringLiteral("caption"), Property::Caption}, {QStringLiteral("text"), Property::Text},
        {QStringLiteral("value"), Property::Value},     {QStringLiteral("min"), Property::Min},
        {QStringLiteral("max"), Property::Max},         {QStringLiteral("visible"), Property::Visible},
        {QStringLiteral("enabled"), Property::Enabled}, {QStringLiteral("left"), Property::Left},
        {QStringLiteral("top"), Property::Top},         {QStringLiteral("width"), Property::Width},
        {QStringLiteral("height"), Property::Height},   {QStringLiteral("listindex"), Property::ListIndex},
    };
    // Lower-casing makes "ListIndex" and "LISTINDEX" the same, and any other name maps to Unknown.
    return names.value(name.toLower(), Property::Unknown);
}

// --- Caption: buttons, check boxes and option buttons, labels, frames.

QVariant caption_of(const QWidget *control)
{
    // QAbstractButton also covers check boxes and option buttons, so their caption is the button
    // text.
    if (auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->text();
    if (auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    if (auto *frame = qobject_cast<const QGroupBox *>(control))
        return frame->title();
    return {};
}

void set_caption(QWidget *control, const QString &caption)
{
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->setText(caption);
    else if (auto *label = qobject_cast<QLabel *>(control))
        label->setText(caption);
    else if (auto *frame = qobject_cast<QGroupBox *>(control))
        frame->setTitle(caption);
}

// --- Text: line edits, multi-line boxes, combo boxes.

QVariant text_of(const QWidget *control)
{
    if (auto *edit = qobject_cast<const QLineEdit *>(control))
        return edit->text();
    if (auto *box = qobject_cast<const QPlainTextEdit *>(control))
        return box->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    if (auto *combo = qobject_cast<const QComboBox *>(control))
        return combo->currentText();
    return {};
}

void set_text(QWidget *control, const QString &text)
{
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        edit->setText(text);
    else if (auto *box = qobject_cast<QPlainTextEdit *>(control))
        box->setPlainText(text);
    else if (auto *combo = qobject_cast<QComboBox *>(control))
        combo->setCurrentText(text); // a list-only box selects the entry, if it lists the text
}

// --- Value: check boxes, option buttons, scroll bars, progress bars.

// An exclusive option button cannot be switched off directly; its group lets go of it for the
// moment, so that no button of the group is chosen afterwards.
void clear_option_button(QRadioButton *button)
{
    // Both exclusivity settings are saved and then restored, so the group behaves as before once
    // the button is off.
    QButtonGroup *group = button->group();
    const bool group_exclusive = group && group->exclusive();
    const bool auto_exclusive = button->autoExclusive();
    if (group_exclusive)
        group->setExclusive(false);
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(auto_exclusive);
    if (group_exclusive)
        group->setExclusive(true);
}

QVariant value_of(const QWidget *control)
{
    // A check box reads as 1 or 0, while an option button reads as a bool.
    if (auto *box = qobject_cast<const QCheckBox *>(control))
        return box->isChecked() ? 1 : 0;
    if (auto *button = qobject_cast<const QRadioButton *>(control))
        return button->isChecked();
    // QAbstractSlider covers scroll bars as well as sliders.
    if (auto *slider = qobject_cast<const QAbstractSlider *>(control))
        return slider->value();
    if (auto *bar = qobject_cast<const QProgressBar *>(control))
        return bar->value();
    return {};
}

void set_value(QWidget *control, double value)
{
    if (auto *box = qobject_cast<QCheckBox *>(control)) {
        // Any nonzero value checks the box, for example 2 or -1.
        box->setChecked(value != 0);
    } else if (auto *button = qobject_cast<QRadioButton *>(control)) {
        // A nonzero value checks the button, and exclusivity releases its siblings. Zero acts only
        // on a checked button and leaves the whole group without a choice.
        if (value != 0)
            button->setChecked(true);
        else if (button->isChecked())
            clear_option_button(button);
    } else if (auto *slider = qobject_cast<QAbstractSlider *>(control)) {
        // The cast truncates toward zero, so 3.7 becomes 3.
        slider->setValue(static_cast<int>(value));
    } else if (auto *bar = qobject_cast<QProgressBar *>(control)) {
        bar->setValue(static_cast<int>(value));
    }
}

// --- ListIndex: a list's position.

QVariant list_index_of(const QWidget *control)
{
    if (auto *combo = qobject_cast<const QComboBox *>(control))
        return combo->currentIndex();
    return {};
}

// A position outside the list leaves the list as it was; -1 takes the selection away.
void set_list_index(QWidget *control, double position)
{
    auto *combo = qobject_cast<QComboBox *>(control);
    // The position must be a whole number from -1 to count-1. With three entries, 2 picks the last
    // one, while 3 or 1.5 leaves the list alone.
    if (combo && position >= -1 && position < combo->count() && position == std::floor(position))
        combo->setCurrentIndex(static_cast<int>(position));
}

// --- Min, Max: a progress bar's scale.

QVariant bound_of(const QWidget *control, Property which)
{
    if (auto *bar = qobject_cast<const QProgressBar *>(control))
        return which == Property::Min ? bar->minimum() : bar->maximum();
    return {};
}

void set_bound(QWidget *control, Property which, double value)
{
    if (auto *bar = qobject_cast<QProgressBar *>(control)) {
        if (which == Property::Min)
            bar->setMinimum(static_cast<int>(value));
        else
            bar->setMaximum(static_cast<int>(value));
    }
}

// --- Geometry, in twips relative to the container.

void set_geometry(QWidget *control, Property property, double twips)
{
    // Starting from the current geometry means only one coordinate or size changes. Moving the
    // left or top edge keeps the size.
    QRect rect = control->geometry();
    const int px = twips_to_px(twips);
    switch (property) {
    case Property::Left: rect.moveLeft(px); break;
    case Property::Top: rect.moveTop(px); break;
    case Property::Width:
        // A negative width or height is ignored, while negative left and top values are applied.
        if (twips < 0)
            return;
        rect.setWidth(px);
        break;
    case Property::Height:
        if (twips < 0)
            return;
        rect.setHeight(px);
        break;
    default: return;
    }
    control->setGeometry(rect);
}

} // namespace

bool is_control_property(const QString &property)
{
    return property_named(property) != Property::Unknown;
}

// Every property a control has reads as a valid value.
bool has_control_property(const QWidget *control, const QString &property)
{
    // Visible, Enabled and the geometry properties always read as valid, so every widget has them.
    // The other properties depend on the widget's class.
    return read_control_property(control, property).isValid();
}

QVariant read_control_property(const QWidget *control, const QString &property)
{
    const QRect rect = control->geometry();
    const Property which = property_named(property);
    switch (which) {
    case Property::Caption: return caption_of(control);
    case Property::Text: return text_of(control);
    case Property::Value: return value_of(control);
    case Property::ListIndex: return list_index_of(control);
    case Property::Min:
    case Property::Max: return bound_of(control, which);
    case Property::Visible:
        // isVisibleTo reports the control's own visibility even when its container is hidden. A
        // control without a parent falls back to isVisible.
        return control->parentWidget() ? control->isVisibleTo(control->parentWidget())
                                       : control->isVisible();
    // Only disabling the widget itself sets this attribute, so a control inside a disabled
    // container still reads as enabled.
    case Property::Enabled: return !control->testAttribute(Qt::WA_ForceDisabled);
    case Property::Left: return px_to_twips(rect.x());
    case Property::Top: return px_to_twips(rect.y());
    case Property::Width: return px_to_twips(rect.width());
    case Property::Height: return px_to_twips(rect.height());
    case Property::Unknown: break;
    }
    return {};
}

void write_control_property(QWidget *control, const QString &property, const QVariant &value)
{
    const Property which = property_named(property);
    switch (which) {
    // Caption and Text take the value as a string without any numeric conversion. Unknown
    // properties return before that conversion.
    case Property::Caption: set_caption(control, value.toString()); return;
    case Property::Text: set_text(control, value.toString()); return;
    case Property::Unknown: return;
    default: break;
    }
    // For the remaining properties, a value that number_or_boolean cannot turn into a number
    // leaves the control unchanged.
    const std::optional<double> number = number_or_boolean(value);
    if (!number)
        return;
    switch (which) {
    case Property::Value: set_value(control, *number); break;
    case Property::ListIndex: set_list_index(control, *number); break;
    case Property::Min:
    case Property::Max: set_bound(control, which, *number); break;
    case Property::Visible: control->setVisible(*number != 0); break;
    case Property::Enabled: control->setEnabled(*number != 0); break;
    // Only Left, Top, Width and Height reach this branch.
    default: set_geometry(control, which, *number); break;
    }
}
