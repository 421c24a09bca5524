/*
 * Tests when FormTimer ticks. A TickLog stores each tick's time while wait_until lets time pass.
 * The cases pin the first tick one interval after enabling or after a new interval, and that an
 * interval of 0 keeps an enabled timer silent. They also pin that a repeated enable keeps the
 * running count, that a tick handler may disable the timer, and the accepted interval range of 0
 * to 65535.
 */
#include "platform/form_timer.h"
#include "serial/wait.h"

#include <QElapsedTimer>
#include <QList>
#include <QtTest>

namespace {

// Records when each tick came, in ms since the recorder was made.
struct TickLog {
    QElapsedTimer clock;
    QList<qint64> at;
    explicit TickLog(FormTimer &timer)
    {
        clock.start();
        QObject::connect(&timer, &FormTimer::tick, [this] { at << clock.elapsed(); });
    }
    // The predicate never holds, so idle lets the whole ms pass while ticks are being logged.
    void idle(int ms) { wait_until([] { return false; }, ms); }
};

} // namespace

class TestFormTimer : public QObject {
    Q_OBJECT
private slots:
    void first_tick_one_interval_after_enabling();
    void zero_interval_suspends_until_a_real_one();
    void enabling_an_enabled_timer_does_not_restart_it();
    void setting_the_interval_restarts_the_count();
    void tick_handler_can_make_a_one_shot();
    void refuses_intervals_out_of_range();
};

void TestFormTimer::first_tick_one_interval_after_enabling()
{
    FormTimer timer(60);
    TickLog log(timer);
    log.idle(100);
    QVERIFY(log.at.isEmpty()); // created disabled
    // Restarting the clock here makes each logged time count from the enabling; 55 leaves 5 ms of
    // slack under the 60 ms interval.
    log.clock.restart();
    timer.set_enabled(true);
    log.idle(200);
    timer.set_enabled(false);
    QVERIFY2(log.at.size() >= 2, "a periodic timer ticks again");
    QVERIFY(log.at.first() >= 55);
    const int ticks = log.at.size();
    log.idle(150);
    QCOMPARE(log.at.size(), ticks); // disabled: no more ticks
}

void TestFormTimer::zero_interval_suspends_until_a_real_one()
{
    FormTimer timer(0);
    TickLog log(timer);
    timer.set_enabled(true);
    log.idle(100);
    // An interval of 0 gives no tick yet leaves the timer enabled, so a later set_interval alone
    // starts it.
    QVERIFY(log.at.isEmpty());
    QVERIFY(timer.enabled());

    log.clock.restart();
    QVERIFY(timer.set_interval(50)); // counting starts now
    QVERIFY(wait_until([&] { return !log.at.isEmpty(); }, 2000));
    QVERIFY(log.at.first() >= 45);
    QCOMPARE(log.at.size(), 1);

    QVERIFY(timer.set_interval(0)); // suspended again, still enabled
    log.idle(150);
    QCOMPARE(log.at.size(), 1);
    QVERIFY(timer.enabled());
}

void TestFormTimer::enabling_an_enabled_timer_does_not_restart_it()
{
    FormTimer timer(300);
    TickLog log(timer);
    timer.set_enabled(true);
    log.idle(150);
    timer.set_enabled(true); // a restart would move the tick to about 450 ms
    QVERIFY(wait_until([&] { return !log.at.isEmpty(); }, 2000));
    QVERIFY(log.at.first() < 400);
}

void TestFormTimer::setting_the_interval_restarts_the_count()
{
    FormTimer timer(100);
    TickLog log(timer);
    timer.set_enabled(true);
    log.idle(60);
    QVERIFY(timer.set_interval(100)); // the same value: a fresh 100 ms from now
    log.idle(60); // the first count would have ticked at 100 ms
    QVERIFY(log.at.isEmpty());
    QVERIFY(wait_until([&] { return !log.at.isEmpty(); }, 2000));
    // The restart at about 60 ms puts the tick near 160 ms; 155 allows 5 ms of slack.
    QVERIFY(log.at.first() >= 155);

    // A disabled timer only keeps the interval.
    timer.set_enabled(false);
    QVERIFY(timer.set_interval(30));
    log.idle(80);
    QCOMPARE(log.at.size(), 1);
    QCOMPARE(timer.interval(), 30);
}

void TestFormTimer::tick_handler_can_make_a_one_shot()
{
    FormTimer timer(30);
    int ticks = 0;
    connect(&timer, &FormTimer::tick, [&] {
        ++ticks;
        timer.set_enabled(false);
    });
    timer.set_enabled(true);
    QVERIFY(wait_until([&] { return !timer.enabled(); }, 1000));
    // A further 100 ms passes so that a second tick would show in the count if the handler's
    // disable had not held.
    wait_until([] { return false; }, 100);
    QCOMPARE(ticks, 1);

    timer.set_enabled(true); // armed again: one more tick
    QVERIFY(wait_until([&] { return !timer.enabled(); }, 1000));
    QCOMPARE(ticks, 2);
}

void TestFormTimer::refuses_intervals_out_of_range()
{
    FormTimer timer(500);
    // Both ends of the range are checked: -1 and 65536 are refused and leave the interval at 500,
    // while 65535 itself is taken.
    QVERIFY(!timer.set_interval(-1));
    QVERIFY(!timer.set_interval(65536));
    QCOMPARE(timer.interval(), 500);
    QVERIFY(timer.set_interval(65535));
    QCOMPARE(timer.interval(), 65535);
}

QTEST_GUILESS_MAIN(TestFormTimer)
#include "test_form_timer.moc"
