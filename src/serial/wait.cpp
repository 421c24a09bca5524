#include "serial/wait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

bool wait_until(const std::function<bool()> &done, int timeout_ms)
{
    if (done())
        return true;
    bool timed_out = false;
    QTimer timeout;
    if (timeout_ms >= 0) {
        // The timer's event is what wakes the sleeping loop when nothing else happens.
        timeout.setSingleShot(true);
        timeout.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timeout, &QTimer::timeout, [&timed_out] { timed_out = true; });
        timeout.start(timeout_ms);
    }
    while (!done() && !timed_out)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return done();
}
