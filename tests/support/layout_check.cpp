#include "support/layout_check.h"
#include "support/text_fit.h"
#include "support/widget_texts.h"

#include <QAbstractItemView>
#include <QGroupBox>
#include <QHash>
#include <QWidget>

namespace {

using Kind = LayoutFinding::Kind;

// The widget's children that are shown, in painting order (a later one is drawn over an
// earlier one). What an item view's viewport holds are its items, which are not checked.
QList<const QWidget *> shown_children(const QWidget *widget)
{
    const auto *view = qobject_cast<const QAbstractItemView *>(widget->parentWidget());
    if (view && view->viewport() == widget)
        return {};
    QList<const QWidget *> shown;
    for (const QObject *child : widget->children()) {
        const auto *child_widget = qobject_cast<const QWidget *>(child);
        if (child_widget && !child_widget->isHidden() && !child_widget->isWindow())
            shown.append(child_widget);
    }
    return shown;
}

void collect(const QWidget *widget, QList<const QWidget *> &widgets)
{
    widgets.append(widget);
    for (const QWidget *child : shown_children(widget))
        collect(child, widgets);
}

// The widget's name among its siblings: its object name, else its class, numbered when
// several unnamed siblings share the class.
QString path_step(const QWidget *widget)
{
    if (!widget->objectName().isEmpty())
        return widget->objectName();
    const QString kind = QString::fromLatin1(widget->metaObject()->className());
    const QWidget *parent = widget->parentWidget();
    if (!parent)
        return kind;
    int index = 0;
    int same = 0;
    for (const QObject *sibling : parent->children()) {
        if (sibling == widget)
            index = same;
        if (sibling->isWidgetType() && sibling->objectName().isEmpty()
            && sibling->metaObject() == widget->metaObject())
            ++same;
    }
    return same > 1 ? QStringLiteral("%1[%2]").arg(kind).arg(index) : kind;
}

QString widget_path(const QWidget *top, const QWidget *widget)
{
    QStringList steps;
    for (; widget && widget != top; widget = widget->parentWidget())
        steps.prepend(path_step(widget));
    return steps.isEmpty() ? path_step(top) : steps.join(u'/');
}

// What the widget and its children paint, in its coordinates, clipped to its rectangle.
QRegion covering(const QWidget *widget)
{
    QRegion paint = painted_region(widget);
    for (const QWidget *child : shown_children(widget))
        paint += covering(child).translated(child->pos());
    return paint & widget->rect();
}

// What each widget covers, in the checked window's coordinates, worked out once per check.
class Coverings {
public:
    explicit Coverings(const QWidget *top) : top_(top) {}
    QRegion of(const QWidget *widget)
    {
        auto found = known_.constFind(widget);
        if (found == known_.constEnd())
            found = known_.insert(widget,
                                  covering(widget).translated(widget->mapTo(top_, QPoint())));
        return *found;
    }

private:
    const QWidget *top_;
    QHash<const QWidget *, QRegion> known_;
};

void check_outside(const QWidget *widget, QList<LayoutFinding> &findings)
{
    const QWidget *parent = widget->parentWidget();
    if (parent->rect().contains(widget->geometry()))
        return;
    findings.append({widget, Kind::Outside, {},
                     QStringLiteral("at %1, its parent is %2")
                         .arg(extent(widget->geometry()), extent(parent->rect())),
                     {}});
}

// The widgets drawn after the text's widget that may cover it: its later siblings, those of
// each ancestor, and a group box's own children over its title.
QList<const QWidget *> drawn_over(const QWidget *top, const QWidget *widget)
{
    QList<const QWidget *> later;
    if (qobject_cast<const QGroupBox *>(widget))
        later = shown_children(widget);
    for (const QWidget *level = widget; level != top; level = level->parentWidget()) {
        const QList<const QWidget *> siblings = shown_children(level->parentWidget());
        later += siblings.mid(siblings.indexOf(level) + 1);
    }
    return later;
}

void check_covered(const QWidget *top, const QWidget *widget, Coverings &coverings,
                   QList<LayoutFinding> &findings)
{
    const QList<PlacedText> texts = widget_texts(widget);
    if (texts.isEmpty())
        return;
    const QList<const QWidget *> later = drawn_over(top, widget);
    const QPoint origin = widget->mapTo(top, QPoint());
    for (const PlacedText &text : texts) {
        const QRect ink = (text.ink.toAlignedRect() & visible_rect(widget)).translated(origin);
        if (ink.isEmpty())
            continue;
        for (const QWidget *other : later) {
            const QRect overlap = (coverings.of(other) & ink).boundingRect();
            // A single row or column of pixels is rounding, not a covered glyph.
            if (overlap.width() > 1 && overlap.height() > 1)
                findings.append({widget, Kind::Covered, text.text,
                                 QStringLiteral("%1 paints over %2 of its ink %3")
                                     .arg(widget_path(top, other), extent(overlap), extent(ink)),
                                 {}});
        }
    }
}

} // namespace

QString kind_name(LayoutFinding::Kind kind)
{
    switch (kind) {
    case Kind::CutOff:
        return QStringLiteral("cut off");
    case Kind::StartScrolledOut:
        return QStringLiteral("start scrolled out");
    case Kind::TabOutsideBar:
        return QStringLiteral("tab outside bar");
    case Kind::Covered:
        return QStringLiteral("covered");
    case Kind::Outside:
        return QStringLiteral("outside");
    }
    return {};
}

QString LayoutFinding::toString() const
{
    const QString quoted = text.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(text);
    return QStringLiteral("%1: %2%3: %4").arg(path, kind_name(kind), quoted, detail);
}

QList<LayoutFinding> layout_check(QWidget *top)
{
    top->grab();
    QList<const QWidget *> widgets;
    collect(top, widgets);
    QList<LayoutFinding> findings;
    Coverings coverings(top);
    for (const QWidget *widget : widgets) {
        findings += text_fit_findings(widget);
        check_covered(top, widget, coverings, findings);
        if (widget != top)
            check_outside(widget, findings);
    }
    for (LayoutFinding &finding : findings)
        finding.path = widget_path(top, finding.widget);
    return findings;
}

QStringList layout_findings(QWidget *top)
{
    QStringList lines;
    for (const LayoutFinding &finding : layout_check(top))
        lines.append(finding.toString());
    return lines;
}
