/*
 * Reorders the window's keyboard focus chain band by band. Each control that takes Tab focus goes
 * into the first listed band whose holder is that control or contains it, and it keeps its place
 * from the existing chain. The bands are then linked one after another with setTabOrder.
 */
#include "window/tab_order.h"

#include <QList>
#include <QWidget>

namespace {

// The bands in the order the keyboard visits them.
const char *const bands[] = {
    "Frame1",   "Frame5",       "Frame3",  "Frame2",  "Frame6",
    "txtWrite_OK_Count", "comClear_OK_Count",
    "TabStrip2", "Frame7",      "frmDataFlash", "fraDebug", "fra_Batch_quantity",
    "TabStrip1", "Picture1",
};

// The control takes the focus from the Tab key itself, not through a control it stands in.
bool takes_tab_focus(const QWidget *widget, const QWidget *window)
{
    if (!(widget->focusPolicy() & Qt::TabFocus) || widget->focusProxy())
        return false;
    // A control under an ancestor below the window that takes Tab focus itself is left to that
    // ancestor.
    for (const QWidget *above = widget->parentWidget(); above && above != window;
         above = above->parentWidget())
        if (above->focusPolicy() & Qt::TabFocus)
            return false;
    return true;
}

} // namespace

void order_tab_chain(QWidget *window)
{
    QList<QWidget *> band_widgets;
    for (const char *name : bands)
        band_widgets << window->findChild<QWidget *>(QString::fromLatin1(name));
    QList<QList<QWidget *>> chain(band_widgets.size());
    // Walks the chain as created, starting after the window and stopping on return to it, so each
    // band keeps creation order.
    for (QWidget *widget = window->nextInFocusChain(); widget != window;
         widget = widget->nextInFocusChain()) {
        if (!takes_tab_focus(widget, window))
            continue;
        // The first matching band wins; a control under no band is left out of the reordering.
        for (int band = 0; band < band_widgets.size(); ++band) {
            QWidget *holder = band_widgets.at(band);
            // A band name with no control gives a null holder, which matches nothing, so that band
            // stays empty.
            if (holder && (holder == widget || holder->isAncestorOf(widget))) {
                chain[band] << widget;
                break;
            }
        }
    }
    // The links cross band borders: bands [A, B] and [C] give A then B, then B then C.
    QWidget *previous = nullptr;
    for (const QList<QWidget *> &band : chain) {
        for (QWidget *widget : band) {
            if (previous)
                QWidget::setTabOrder(previous, widget);
            previous = widget;
        }
    }
}
