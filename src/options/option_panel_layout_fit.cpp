#include "options/option_panel_layout_fit.h"

#include <QAbstractButton>
#include <QLabel>

#include <algorithm>

namespace {

bool shows_text(const QWidget *widget)
{
    return qobject_cast<const QLabel *>(widget) || qobject_cast<const QAbstractButton *>(widget);
}

// The row's shown controls left to right: captions and buttons as wide as their texts, each
// one starting no further left than the right edge of the one before; the row as large as
// they need.
void fit_row(QWidget *row)
{
    QList<QWidget *> shown;
    for (QWidget *child : row->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!child->isHidden())
            shown << child;
    std::stable_sort(shown.begin(), shown.end(),
                     [](const QWidget *a, const QWidget *b) { return a->x() < b->x(); });
    int right = 0;
    int bottom = 0;
    for (QWidget *control : shown) {
        const int width = shows_text(control) ? control->sizeHint().width() : control->width();
        control->setGeometry(std::max(control->x(), right), control->y(), width,
                             control->height());
        right = control->geometry().right() + 1;
        bottom = std::max(bottom, control->geometry().bottom() + 1);
    }
    row->resize(std::max(row->width(), right), std::max(row->height(), bottom));
}

} // namespace

void fit_option_texts(QWidget *container)
{
    for (QWidget *group : container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (group->objectName().startsWith(QLatin1String("Picture2_")))
            fit_row(group);
    if (QWidget *beep = container->findChild<QWidget *>(QStringLiteral("picBeep"))) {
        fit_row(beep);
        fit_row(beep->parentWidget());
    }
}
