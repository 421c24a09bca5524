/*
 * Calls the arming function on each change of the box's text when on_change is set and, through an
 * event filter, on each listed event type.
 */
#include "window/save_arming.h"

#include <QComboBox>

SaveArming::SaveArming(QComboBox *box, std::function<void()> arm, bool on_change,
                       QSet<int> focus_events, QObject *owner)
    : QObject(owner), arm_(std::move(arm)), focus_events_(std::move(focus_events))
{
    if (on_change)
        connect(box, &QComboBox::currentTextChanged, this, [this] { arm_(); });
    box->installEventFilter(this);
}

bool SaveArming::eventFilter(QObject *watched, QEvent *event)
{
    if (focus_events_.contains(event->type()))
        arm_();
    // The event is passed on unfiltered, so the box still receives it.
    return QObject::eventFilter(watched, event);
}
