/*
 * Tests comStop_Download_Click from several UI states, with and without an open project, pressed
 * once or twice. Each row opens a real port to an emulated boot loader and arms connection hints
 * every 50 ms before stopping. It then checks that the stop flag is set, the port and indicator
 * are closed and the applied UI states match the row. It also checks that no hint arrives within
 * 150 ms, the pane stays empty and nothing beeps.
 */
#include "support/connection_fixture.h"

#include <QtTest>

class TestOperationStop : public QObject {
    Q_OBJECT
private slots:
    void ends_the_operation_data();
    void ends_the_operation();
};

void TestOperationStop::ends_the_operation_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("project_opened");
    QTest::addColumn<int>("calls");
    QTest::addColumn<QList<qint16>>("applied"); // the states set_ui_state applied, in order

    // From idle no state is applied. Running (1) goes to idle (0), and state 3 goes to locked (2).
    // An open project leads to locked through the lock-options hook; pressing twice from locked
    // applies locked twice.
    QTest::newRow("idle: stays idle") << 0 << false << 1 << QList<qint16>{};
    QTest::newRow("running: idle") << 1 << false << 1 << QList<qint16>{0};
    QTest::newRow("running, twice: the second changes nothing")
            << 1 << false << 2 << QList<qint16>{0};
    QTest::newRow("running while locked: locked") << 3 << false << 1 << QList<qint16>{2};
    QTest::newRow("running with a project open: locked, and left locked")
            << 1 << true << 1 << QList<qint16>{2};
    QTest::newRow("locked with a project open: locked again") << 2 << true << 2
                                                              << QList<qint16>{2, 2};
}

void TestOperationStop::ends_the_operation()
{
    QFETCH(int, state);
    QFETCH(bool, project_opened);
    QFETCH(int, calls);
    QFETCH(QList<qint16>, applied);

    BootLoaderEmulator line;
    ConnectionFixture f(4, QStringLiteral("QVX49K8171"));
    f.use_port(line.slave_path());
    QVERIFY(f.link.open_COM_port());
    // The row's int state is cast directly to UiState.
    f.UI_state = UiState(state);
    f.link.connection_hint_ms = 50;
    f.link.arm_connection_hints();
    f.flags.project_opened = project_opened;
    // The lock-options hook applies the locked state, so rows with a project open record 2 through
    // it.
    f.stop.hooks.comLockOptions_Click = [&f] { f.stop.hooks.set_ui_state(UiState::locked); };

    for (int call = 0; call < calls; ++call)
        f.stop.comStop_Download_Click();

    QVERIFY(f.flags.stop_download);
    QVERIFY(!f.link.is_open());
    QVERIFY(!f.indicator.showing_open());
    QCOMPARE(f.ui_states, applied);
    QTest::qWait(150); // the connection hints were disarmed: none follow
    QVERIFY(f.pane.content.isEmpty()); // the callers say why they stopped
    QCOMPARE(f.beeper.count, 0);
}

QTEST_GUILESS_MAIN(TestOperationStop)
#include "test_operation_stop.moc"
