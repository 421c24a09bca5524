#pragma once
#include <QEvent>
#include <QObject>
#include <QSet>

#include <functional>

class QComboBox;

// Arms the deferred settings save from a list box that has no handler of its own besides
// arming: on every change of its text (typed or picked) when asked, and on the focus events
// given. The owner deletes it, and must go before the save does: a box still loses the focus
// while the window is taken apart.
class SaveArming : public QObject {
public:
    SaveArming(QComboBox *box, std::function<void()> arm, bool on_change, QSet<int> focus_events,
               QObject *owner);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> arm_;
    QSet<int> focus_events_;
};
