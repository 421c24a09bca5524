#include "support/text_fit.h"
#include "support/widget_access.h"
#include "support/widget_texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

namespace {

using Kind = LayoutFinding::Kind;

// Glyphs may pass their room by this much: antialiasing and rounding, no part of a glyph lost.
constexpr qreal ink_tolerance = 1;

QString num(qreal value)
{
    return QString::number(value, 'g', 6);
}

LayoutFinding needs_width(const QWidget *widget, const QString &text, int needed, int has)
{
    return {widget, Kind::CutOff, text,
            QStringLiteral("needs %1 px wide, has %2").arg(needed).arg(has), {}};
}

// How far the ink passes the room's farthest edge (negative while it stays inside).
qreal overflow(const QRectF &ink, const QRectF &room)
{
    return qMax(qMax(room.left() - ink.left(), ink.right() - room.right()),
                qMax(room.top() - ink.top(), ink.bottom() - room.bottom()));
}

QList<LayoutFinding> label_fit(const QWidget *widget)
{
    QList<LayoutFinding> findings;
    for (const PlacedText &text : widget_texts(widget)) {
        const qreal over = overflow(text.ink, text.room);
        if (over > ink_tolerance)
            findings.append({widget, Kind::CutOff, text.text,
                             QStringLiteral("ink %1 passes room %2 by %3 px")
                                 .arg(extent(text.ink), extent(text.room), num(over)),
                             {}});
    }
    return findings;
}

QList<LayoutFinding> indicator_button_fit(const QWidget *widget)
{
    const auto *button = static_cast<const QAbstractButton *>(widget);
    const int needed = button->sizeHint().width();
    if (button->text().isEmpty() || needed <= button->width())
        return {};
    return {needs_width(button, button->text(), needed, button->width())};
}

// The button's size hint without the style's minimum width for buttons (Fusion: 80 px), which
// says nothing about the text: the contents as QPushButton measures them, plus the padding the
// style adds to contents too wide for any minimum.
QList<LayoutFinding> push_button_fit(const QWidget *widget)
{
    const auto *button = static_cast<const QPushButton *>(widget);
    const auto option = style_option<QPushButton, QStyleOptionButton>(button);
    if (option.text.isEmpty())
        return {};
    QStyle *style = button->style();
    const QSize text = button->fontMetrics().size(Qt::TextShowMnemonic, option.text);
    int width = text.width();
    int height = text.height();
    if (!option.icon.isNull()) {
        width += option.iconSize.width() + 4;
        height = qMax(height, option.iconSize.height());
    }
    if (button->menu())
        width += style->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, button);
    constexpr int wide = 10000;
    const int padding =
        style->sizeFromContents(QStyle::CT_PushButton, &option, QSize(wide, height), button)
            .width()
        - wide;
    const int needed = width + padding;
    if (needed <= button->width())
        return {};
    return {needs_width(button, option.text, needed, button->width())};
}

// The style's title rectangle (with the check box of a checkable box) and, on its far side,
// the same margin the style leaves before it.
QList<LayoutFinding> group_box_fit(const QWidget *widget)
{
    const auto *box = static_cast<const QGroupBox *>(widget);
    auto option = style_option<QGroupBox, QStyleOptionGroupBox>(box);
    if (option.text.isEmpty())
        return {};
    const auto title_span = [&] {
        QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                   QStyle::SC_GroupBoxLabel, box);
        if (box->isCheckable())
            title |= box->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                  QStyle::SC_GroupBoxCheckBox, box);
        return title;
    };
    const int title_width = title_span().width();
    option.textAlignment = Qt::AlignLeft;
    option.direction = Qt::LeftToRight;
    const int margin = title_span().left();
    const int needed = title_width + 2 * margin;
    if (needed <= box->width())
        return {};
    return {needs_width(box, option.text, needed, box->width())};
}

QList<LayoutFinding> combo_box_fit(const QWidget *widget)
{
    const auto *combo = static_cast<const QComboBox *>(widget);
    const auto option = style_option<QComboBox, QStyleOptionComboBox>(combo);
    if (option.currentText.isEmpty())
        return {};
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxEditField, combo);
    int needed = combo->fontMetrics().horizontalAdvance(option.currentText);
    if (!option.currentIcon.isNull())
        needed += option.iconSize.width() + 4;
    if (needed <= field.width())
        return {};
    return {{combo, Kind::CutOff, option.currentText,
             QStringLiteral("needs %1 px wide, its edit field has %2")
                 .arg(needed)
                 .arg(field.width()),
             {}}};
}

// A box the user is typing in may scroll; one that is read-only or not being edited must show
// where its text begins. A combo box's own line edit is judged with its combo box.
QList<LayoutFinding> line_edit_fit(const QWidget *widget)
{
    const auto *edit = static_cast<const QLineEdit *>(widget);
    const auto *combo = qobject_cast<const QComboBox *>(edit->parentWidget());
    if ((combo && combo->lineEdit() == edit) || (!edit->isReadOnly() && edit->hasFocus()))
        return {};
    QList<LayoutFinding> findings;
    for (const PlacedText &text : widget_texts(edit)) {
        const qreal hidden = text.room.left() - text.ink.left();
        if (hidden > ink_tolerance)
            findings.append({edit, Kind::StartScrolledOut, text.text,
                             QStringLiteral("its first %1 px are scrolled out of view (ink %2, "
                                            "box %3)")
                                 .arg(num(hidden), extent(text.ink), extent(text.room)),
                             {}});
    }
    return findings;
}

// The tab bar's part that is seen: not clipped by its ancestors, not under its scroll buttons.
QRegion seen_part(const QTabBar *bar)
{
    QRegion seen(visible_rect(bar));
    for (const QObject *child : bar->children())
        if (const auto *button = qobject_cast<const QWidget *>(child); button && !button->isHidden())
            seen -= button->geometry();
    return seen;
}

QList<LayoutFinding> tab_bar_fit(const QWidget *widget)
{
    const auto *bar = static_cast<const QTabBar *>(widget);
    const bool vertical = bar->shape() == QTabBar::RoundedWest || bar->shape() == QTabBar::RoundedEast
                          || bar->shape() == QTabBar::TriangularWest
                          || bar->shape() == QTabBar::TriangularEast;
    const QRegion seen = seen_part(bar);
    QList<LayoutFinding> findings;
    for (int i = 0; i < bar->count(); ++i) {
        if (!bar->isTabVisible(i))
            continue;
        const QRect tab = bar->tabRect(i);
        const QSize hint = tab_size_hint(bar, i);
        const int needed = vertical ? hint.height() : hint.width();
        const int has = vertical ? tab.height() : tab.width();
        if (needed > has)
            findings.append({bar, Kind::CutOff, bar->tabText(i),
                             QStringLiteral("tab %1 needs %2 px, has %3").arg(i).arg(needed).arg(has),
                             {}});
        if (!QRegion(tab).subtracted(seen).isEmpty())
            findings.append({bar, Kind::TabOutsideBar, bar->tabText(i),
                             QStringLiteral("tab %1 at %2, the bar shows %3")
                                 .arg(QString::number(i), extent(tab), extent(seen.boundingRect())),
                             {}});
    }
    return findings;
}

using FitRule = QList<LayoutFinding> (*)(const QWidget *);

// The first entry whose class the widget is (or derives from) judges it.
const struct {
    const QMetaObject *kind;
    FitRule rule;
} fit_rules[] = {
    {&QLabel::staticMetaObject, label_fit},
    {&QCheckBox::staticMetaObject, indicator_button_fit},
    {&QRadioButton::staticMetaObject, indicator_button_fit},
    {&QPushButton::staticMetaObject, push_button_fit},
    {&QGroupBox::staticMetaObject, group_box_fit},
    {&QComboBox::staticMetaObject, combo_box_fit},
    {&QLineEdit::staticMetaObject, line_edit_fit},
    {&QTabBar::staticMetaObject, tab_bar_fit},
};

} // namespace

QString extent(const QRectF &rect)
{
    return QStringLiteral("x %1..%2, y %3..%4")
        .arg(num(rect.left()), num(rect.right()), num(rect.top()), num(rect.bottom()));
}

QList<LayoutFinding> text_fit_findings(const QWidget *widget)
{
    for (const auto &entry : fit_rules)
        if (widget->metaObject()->inherits(entry.kind))
            return entry.rule(widget);
    return {};
}
