#include "platform/operation_guard.h"

#include <QtTest>

class TestOperationGuard : public QObject {
    Q_OBJECT
private slots:
    void one_operation_at_a_time();
    void quit_request_waits_for_the_operation();
    void after_end_waits_for_the_operation();
};

void TestOperationGuard::one_operation_at_a_time()
{
    OperationGuard guard;
    QVERIFY(!guard.running());
    {
        OperationScope download(guard);
        QVERIFY(download.began());
        QVERIFY(guard.running());
        {
            // A second start (a watcher tick, a click slipping through) is refused, and its
            // end must not end the running operation.
            OperationScope nested(guard);
            QVERIFY(!nested.began());
            QVERIFY(!guard.try_begin());
        }
        QVERIFY(guard.running());
    }
    QVERIFY(!guard.running());

    OperationScope next(guard);
    QVERIFY(next.began());
}

void TestOperationGuard::quit_request_waits_for_the_operation()
{
    OperationGuard guard;
    bool quit_inside = false;
    {
        OperationScope download(guard);
        guard.request_quit(); // the close request arrives inside the operation's wait
        quit_inside = guard.running() && guard.quit_pending();
    }
    QVERIFY(quit_inside);
    QVERIFY(!guard.running());
    QVERIFY(guard.quit_pending()); // still remembered once the operation has returned

    OperationScope after_the_close(guard); // a timer's start while the window goes away
    QVERIFY(!after_the_close.began());
}

void TestOperationGuard::after_end_waits_for_the_operation()
{
    OperationGuard guard;
    QStringList done;
    guard.after_end([&] { done << "idle: at once"; });
    QCOMPARE(done, QStringList{"idle: at once"});

    bool running_at_end = true;
    {
        OperationScope download(guard);
        guard.after_end([&] { done << "first"; });
        guard.after_end([&] { // a second Stop replaces the first's
            running_at_end = guard.running();
            done << "second";
        });
        QCOMPARE(done.size(), 1); // not while the operation runs
    }
    QCOMPARE(done, (QStringList{"idle: at once", "second"}));
    QVERIFY(!running_at_end); // a start from then finds the guard free

    OperationScope next(guard);
    QVERIFY(next.began());
    QCOMPARE(done.size(), 2); // ran once only
}

QTEST_GUILESS_MAIN(TestOperationGuard)
#include "test_operation_guard.moc"
