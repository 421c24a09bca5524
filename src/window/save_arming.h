#pragma once
#include <QEvent>
#include <QObject>
#include <QSet>

#include <functional>

class QComboBox;

// Arms the deferred settings save from a list box that has no handler of its own besides
// arming: on every change of its text (typed or picked) when asked, and on the focus events
// given.
class SaveArming : public QObject {
public:
    SaveArming(QComboBox *box, std::function<void()> arm, bool on_change,
               QSet<int> focus_events);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> arm_;
    QSet<int> focus_events_;
};
