/*
 * Checks that wait_until returns true as soon as its predicate holds, false once the timeout
 * passes, and at once when the predicate already holds. The flag is set by a timer, which fires
 * only if the wait runs events, and the process's CPU time over each wait must stay small, which a
 * polling loop without sleep would not do.
 */
#include "serial/wait.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

#include <ctime>

namespace {

// CPU time of this process: a busy loop would spend the whole wait on the processor.
double cpu_seconds()
{
    return double(std::clock()) / CLOCKS_PER_SEC;
}

} // namespace

class TestWait : public QObject {
    Q_OBJECT
private slots:
    void returns_when_an_event_sets_the_flag();
    void returns_false_after_the_timeout();
    void returns_at_once_when_already_done();
};

void TestWait::returns_when_an_event_sets_the_flag()
{
    bool flag = false;
    QTimer::singleShot(50, [&flag] { flag = true; });
    QElapsedTimer clock;
    clock.start();
    const double cpu_before = cpu_seconds();
    QVERIFY(wait_until([&flag] { return flag; }, 2000));
    QVERIFY(clock.elapsed() >= 45);
    QVERIFY2(clock.elapsed() < 1000, "the wait outlived the event that ended it");
    // 30 ms of CPU over a 50 ms wait is the limit.
    QVERIFY2(cpu_seconds() - cpu_before < 0.03, "the wait spun instead of sleeping");
}

void TestWait::returns_false_after_the_timeout()
{
    QElapsedTimer clock;
    clock.start();
    const double cpu_before = cpu_seconds();
    QVERIFY(!wait_until([] { return false; }, 200));
    // 195 rather than 200 allows for coarse timer rounding.
    QVERIFY(clock.elapsed() >= 195);
    QVERIFY(clock.elapsed() < 700);
    QVERIFY2(cpu_seconds() - cpu_before < 0.05, "the wait spun instead of sleeping");
}

void TestWait::returns_at_once_when_already_done()
{
    QElapsedTimer clock;
    clock.start();
    QVERIFY(wait_until([] { return true; }, 1000));
    QVERIFY(wait_until([] { return true; }));
    QVERIFY(clock.elapsed() < 50);
}

QTEST_GUILESS_MAIN(TestWait)
#include "test_wait.moc"
